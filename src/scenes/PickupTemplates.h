#pragma once

#include <string_view>

namespace gm
{
struct Template;

// The pickups of the game scene (tuning in PickupTuning.h). A coin row is one pooled group of
// coins that come back with each spawn; the others are single pooled pickups in the air.
const Template& CoinRowLowTemplate();
const Template& CoinRowHighTemplate();
const Template& CoinArcTemplate();
const Template& HealthPickupTemplate();
const Template& AntiVirusPickupTemplate();
// "Minigun", "Shotgun" or "Laser"; another name gives the minigun's.
const Template& WeaponPickupTemplate(std::string_view weaponName);
// The simple pickables: a chip worth points, and a bolt that speeds the run up for a while.
const Template& PointsChipTemplate();
const Template& SpeedBonusTemplate();
// The flash of a pickup being taken.
const Template& PickupFlashTemplate();
} // namespace gm
