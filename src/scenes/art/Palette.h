/*
 * Names the colours the art code shares, as compile-time constants that any source file can
 * include without clashing definitions. Values are written as red, green and blue hex pairs, with
 * an optional second argument for alpha. Some entries hold equal values under different names, and
 * each is a separate constant, so changing one leaves its twin as it was.
 */
#pragma once

#include "platform/render/Color.h"

// The one palette all our art is drawn from: a violet night over a sick green city, the
// security robot in white and blue with an orange visor, infection in acid green. Strong
// value steps between layers keep characters readable on a phone.
namespace gm::art::palette
{
// Also the game camera's background colour, so it shows wherever no sprite covers the view.
inline constexpr Color kSkyTop = Color::Hex(0x0f0c26);
inline constexpr Color kSkyHorizon = Color::Hex(0x5b2b63);
inline constexpr Color kMoon = Color::Hex(0xe4ffd2);
inline constexpr Color kMoonGlow = Color::Hex(0x9dff8a, 0.18f);

// The building colours darken from far to near, which keeps the three layers apart where they
// overlap.
inline constexpr Color kCityFar = Color::Hex(0x2c2452);
inline constexpr Color kCityFarWindow = Color::Hex(0x6a5aa0);
inline constexpr Color kCityMid = Color::Hex(0x211a3f);
inline constexpr Color kCityMidWindow = Color::Hex(0xffcf6b);
inline constexpr Color kCityNear = Color::Hex(0x140f28);
// The intro's haze is this colour at an alpha of at most 0.12, so a change here tints the whole
// street there.
inline constexpr Color kNeonGreen = Color::Hex(0x6cff8e);
inline constexpr Color kNeonPink = Color::Hex(0xff4fa3);
inline constexpr Color kNeonCyan = Color::Hex(0x3ff0e0);
// Shop signs: tubes in violets no pickup wears, on dark boards fixed to the facades.
inline constexpr Color kSignViolet = Color::Hex(0x9d86e8);
inline constexpr Color kSignOrchid = Color::Hex(0xc77ac9);
inline constexpr Color kSignBoard = Color::Hex(0x221a3a);

inline constexpr Color kAsphalt = Color::Hex(0x2a2a38);
inline constexpr Color kAsphaltDark = Color::Hex(0x1c1c27);
inline constexpr Color kKerb = Color::Hex(0x6a6a82);
inline constexpr Color kRoadLine = Color::Hex(0xd9d27a);

// OutlinedBox and OutlinedCircle paint the full shape in this colour and lay the fill on top, so
// it forms the border of every part made with them.
inline constexpr Color kOutline = Color::Hex(0x0d0b16);
inline constexpr Color kRobotArmour = Color::Hex(0xe3e9f1);
inline constexpr Color kRobotShade = Color::Hex(0xa9b6c8);
// The intro blends from this to kVisor as the visor wakes, so the two need to stay clearly
// different.
inline constexpr Color kRobotJoint = Color::Hex(0x2f3544);
inline constexpr Color kRobotBlue = Color::Hex(0x2f6fd6);
inline constexpr Color kVisor = Color::Hex(0xffab2e);
inline constexpr Color kVisorHot = Color::Hex(0xfff1b0);
inline constexpr Color kFlameOuter = Color::Hex(0xff6a1f);
inline constexpr Color kFlameInner = Color::Hex(0xffe27a);

inline constexpr Color kGreenZombie = Color::Hex(0x82bf5a);
// The intro's walking figures use the two Dark shades alone, alternating green and blue.
inline constexpr Color kGreenZombieDark = Color::Hex(0x4d7a37);
inline constexpr Color kBlueZombie = Color::Hex(0x5b8fdb);
inline constexpr Color kBlueZombieDark = Color::Hex(0x35589a);
inline constexpr Color kRags = Color::Hex(0x6b5a4a);
inline constexpr Color kRagsDark = Color::Hex(0x463a30);
inline constexpr Color kZombieEye = Color::Hex(0xff3b3b);
inline constexpr Color kVomit = Color::Hex(0xb6f03c);

inline constexpr Color kMetal = Color::Hex(0x4b5163);
inline constexpr Color kMetalLight = Color::Hex(0x8a93a8);
inline constexpr Color kMetalDark = Color::Hex(0x2b2f3b);
inline constexpr Color kDanger = Color::Hex(0xff2a4f);
inline constexpr Color kHazard = Color::Hex(0xffd12e);

inline constexpr Color kCoin = Color::Hex(0xffd23f);
inline constexpr Color kCoinDark = Color::Hex(0xc98a12);
inline constexpr Color kHealth = Color::Hex(0xff4a5a);
// Same value as kNeonCyan; change both if they are to go on matching.
inline constexpr Color kAntiVirus = Color::Hex(0x3ff0e0);
inline constexpr Color kTier1 = Color::Hex(0xcd8a4f);
inline constexpr Color kTier2 = Color::Hex(0xcfd8e6);
// Same value as kCoin.
inline constexpr Color kTier3 = Color::Hex(0xffd23f);

inline constexpr Color kPanel = Color::Hex(0x1d1936, 0.94f);
// Same value as kNeonGreen, as kButton below equals kRobotBlue.
inline constexpr Color kPanelEdge = Color::Hex(0x6cff8e);
inline constexpr Color kButton = Color::Hex(0x2f6fd6);
inline constexpr Color kText = Color::Hex(0xf3f0ff);
} // namespace gm::art::palette
