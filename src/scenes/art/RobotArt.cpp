/*
 * Builds the robot's skeleton by hand through SkeletonBuilder: bones first, then the slots on
 * them, then one skin per weapon look, then the animations. The skins share their limbs, head,
 * jetpack and flame, while the gun and the torso are painted anew for each look from a row of a
 * table. Names tie it all together, so a bone, slot or attachment name must be spelt the same
 * wherever it is used. The result is built on the first request and shared by later ones.
 */
#include "scenes/art/RobotArt.h"

#include "scenes/art/Palette.h"
#include "scenes/art/PartPainting.h"
#include "scenes/art/SkeletonBuilder.h"

#include <array>
#include <string>

namespace gm::art
{
using namespace palette;

namespace
{
// These names repeat the skin column of kGuns, and nothing in the code ties the two lists
// together. A new look needs an entry in both, or it is built but not listed, or listed but not
// built.
constexpr std::array<std::string_view, 8> kSkins = {"Default", "Pistol",  "Blaster", "Shotgun",
                                                    "Laser",   "Minigun", "Rocket",  "SCG"};

// One weapon look. Paintings capture it by value, which is cheap, and the skin view stays valid in
// the copies because it points at a string literal.
struct GunLook
{
    std::string_view skin;
    Color body, accent;
    float length; // world units
    int kind;     // 0 pistol, 1 blaster, 2 shotgun, 3 laser, 4 minigun, 5 rocket, 6 coin gun
};

// The "Default" row stays first: skins are created in the order of this table, and the builder
// takes the first one as the default.
constexpr GunLook kGuns[] = {
    {"Default", kMetal, kRobotBlue, 0.42f, 0},
    {"Pistol", kMetal, kRobotBlue, 0.42f, 0},
    {"Blaster", Color::Hex(0x3a4870), kNeonCyan, 0.55f, 1},
    {"Shotgun", Color::Hex(0x5a4634), kFlameOuter, 0.62f, 2},
    {"Laser", kRobotArmour, kDanger, 0.7f, 3},
    {"Minigun", kMetalDark, kHazard, 0.66f, 4},
    {"Rocket", Color::Hex(0x3f6b3a), kNeonGreen, 0.7f, 5},
    {"SCG", kCoinDark, kCoin, 0.58f, 6},
};

Attachment Gun(const GunLook& g)
{
    const float h = g.kind == 5 ? 0.34f : 0.3f;
    // The offset puts the gun's rear end 0.08 units behind its bone whatever the length. For 0.42
    // the centre is at 0.13 and the gun spans -0.08 to 0.34. The grip then covers 0.042 to 0.109
    // from the rear, so the bone falls inside it; for the longest guns, 0.7, the grip covers 0.07
    // to 0.182, which still holds the bone.
    return Part("robot/gun-" + std::string(g.skin), g.length, h, {g.length * 0.5f - 0.08f, 0.0f}, 0.0f,
                [g](ImagePainter& p, float w, float hh)
                {
                    const float o = 3.0f;
                    const float mid = hh * 0.5f;
                    // Grip below the body, at the back.
                    OutlinedBox(p, w * 0.1f, mid, w * 0.16f, hh * 0.48f, 4, o, kRobotJoint);
                    switch (g.kind)
                    {
                    // The barrels meet at mid - 0.1hh, where the upper one ends and the lower one
                    // begins. The accent colour is not used on this gun, but the torso still shows
                    // it.
                    case 2: // two barrels over a stock
                        OutlinedBox(p, 0, mid - hh * 0.32f, w * 0.95f, hh * 0.22f, 4, o, kMetalLight);
                        OutlinedBox(p, 0, mid - hh * 0.1f, w, hh * 0.24f, 4, o, g.body);
                        break;
                    case 3: // long rifle with a lens
                        OutlinedBox(p, 0, mid - hh * 0.28f, w, hh * 0.4f, 8, o, g.body);
                        p.FillRect(w * 0.2f, mid - hh * 0.06f, w * 0.6f, 3, kRobotShade);
                        OutlinedCircle(p, w - hh * 0.22f, mid - hh * 0.08f, hh * 0.16f, o, g.accent);
                        break;
                    case 4: // rotary barrels
                        OutlinedBox(p, 0, mid - hh * 0.4f, w * 0.45f, hh * 0.6f, 8, o, g.body);
                        // The step between barrels equals their height, 0.17hh, so they stack
                        // without gaps from -0.36hh to 0.15hh about the middle. That stays within
                        // the housing's -0.4hh to 0.2hh. They start at 0.4w, over the last 0.05w
                        // of the housing, to hide the joint.
                        for (int i = 0; i < 3; ++i)
                            OutlinedBox(p, w * 0.4f, mid - hh * 0.36f + static_cast<float>(i) * hh * 0.17f,
                                        w * 0.6f, hh * 0.17f, 3, 2.5f, kMetalLight);
                        p.FillRect(w * 0.1f, mid - hh * 0.05f, w * 0.3f, 4, g.accent);
                        break;
                    case 5: // launcher tube
                        OutlinedBox(p, 0, mid - hh * 0.45f, w, hh * 0.6f, 10, o, g.body);
                        // The bands start o below the tube's top and are 2 * o shorter than the
                        // tube, which leaves the outline unbroken above and below them.
                        p.FillRect(w * 0.25f, mid - hh * 0.45f + o, 6, hh * 0.6f - 2 * o, g.accent);
                        p.FillRect(w * 0.7f, mid - hh * 0.45f + o, 6, hh * 0.6f - 2 * o, g.accent);
                        break;
                    case 6: // coin gun: a gold drum and a flared muzzle
                        OutlinedBox(p, 0, mid - hh * 0.3f, w * 0.85f, hh * 0.4f, 6, o, g.body);
                        OutlinedCircle(p, w * 0.35f, mid - hh * 0.05f, hh * 0.28f, o, g.accent);
                        // The muzzle widens from 0.42hh to 0.62hh at the mouth. It starts at 0.8w,
                        // before the body ends at 0.85w, and covers that overlap.
                        p.FillPolygon({{w * 0.8f, mid - hh * 0.36f},
                                       {w, mid - hh * 0.46f},
                                       {w, mid + hh * 0.16f},
                                       {w * 0.8f, mid + hh * 0.06f}},
                                      kOutline);
                        break;
                    default: // pistol and blaster: a body and a muzzle
                        OutlinedBox(p, 0, mid - hh * 0.34f, w * 0.78f, hh * 0.46f, 6, o, g.body);
                        OutlinedBox(p, w * 0.7f, mid - hh * 0.22f, w * 0.3f, hh * 0.24f, 3, o, kMetalLight);
                        break;
                    }
                    // The stripe belongs to the two kinds that share the default branch. Another
                    // kind number falling into that branch gets the same body without the stripe.
                    if (g.kind == 0 || g.kind == 1)
                        p.FillRoundedRect(w * 0.15f, mid - hh * 0.2f, w * 0.45f, 5, 2, g.accent);
                });
}

Attachment Torso(const GunLook& g)
{
    // The part spans -0.02 to 0.62 units above the torso bone. The head bone sits at 0.6 and the
    // head's picture starts 0.04 below it, so the neck shows no gap.
    return Part(
        "robot/torso-" + std::string(g.skin), 0.66f, 0.64f, {0.0f, 0.3f}, 0.0f,
        [g](ImagePainter& p, float w, float h)
        {
            const float o = 4.0f;
            OutlinedBox(p, 2, 2, w - 4, h - 4, 22, o, kRobotArmour);
            // The shaded lower part keeps inside the outline: 0.62h + 0.38h - 2 - o ends at h - 2
            // - o, the same margin as at the sides.
            p.FillRoundedRect(2 + o, h * 0.62f, w - 4 - 2 * o, h * 0.38f - 2 - o, 16, kRobotShade);
            // Accent band of the weapon, and the security badge.
            p.FillRect(2 + o, h * 0.5f, w - 4 - 2 * o, h * 0.1f, g.accent);
            const float bx = w * 0.62f, by = h * 0.27f;
            // The badge is the same five-sided shape painted twice, the second 4 pixels smaller at
            // the sides and top, so the first is left as its border.
            p.FillPolygon(
                {{bx - 16, by - 16}, {bx + 16, by - 16}, {bx + 16, by + 2}, {bx, by + 18}, {bx - 16, by + 2}},
                kOutline);
            p.FillPolygon(
                {{bx - 12, by - 12}, {bx + 12, by - 12}, {bx + 12, by}, {bx, by + 13}, {bx - 12, by}},
                kHazard);
            p.FillRect(w * 0.14f, h * 0.2f, w * 0.28f, 5, kRobotShade);
            p.FillRect(w * 0.14f, h * 0.3f, w * 0.22f, 5, kRobotShade);
        });
}
} // namespace

std::span<const std::string_view> RobotSkinNames()
{
    return kSkins;
}

const SkeletonData& RobotSkeleton()
{
    // A function-local static is initialised once, on the first call, even with several threads.
    // Callers all receive the same constant object.
    static const SkeletonData data = []
    {
        SkeletonBuilder b("Robot");
        // A parent must be added before its children, because Bone looks it up among the bones
        // added so far. Positions are relative to the parent: the head bone is at 0.64 + 0.08 +
        // 0.6 = 1.32, and its picture reaches 0.42 higher, to 1.74.
        b.Bone("root", "", {0.0f, 0.0f});
        b.Bone("hip", "root", {0.0f, 0.64f});
        b.Bone("torso", "hip", {0.0f, 0.08f});
        b.Bone("head", "torso", {0.03f, 0.6f});
        b.Bone("jetpack", "torso", {-0.37f, 0.34f});
        b.Bone("flame", "jetpack", {0.0f, -0.3f});
        b.Bone("legBack", "hip", {-0.1f, 0.02f});
        b.Bone("legFront", "hip", {0.1f, 0.02f});
        b.Bone("armBack", "torso", {-0.12f, 0.42f});
        b.Bone("armFront", "torso", {0.08f, 0.4f});
        b.Bone("gun", "armFront", {0.34f, 0.0f});

        // The list goes from the parts at the back to those in front, ending with the gun and the
        // arm that holds it. The third argument must match an attachment name given to Attach
        // below.
        b.Slot("flame", "flame", "");
        b.Slot("jetpack", "jetpack", "jetpack");
        b.Slot("legBack", "legBack", "leg");
        b.Slot("armBack", "armBack", "arm");
        b.Slot("torso", "torso", "torso");
        b.Slot("head", "head", "head");
        b.Slot("legFront", "legFront", "leg");
        b.Slot("gun", "gun", "gun");
        b.Slot("armFront", "armFront", "arm");

        // The leg hangs from its bone: the picture spans 0.02 above it to 0.64 below, so a
        // rotation swings it from near the top. With the bone at 0.66 the sole is 0.02 above the
        // origin.
        const Attachment leg = Part("robot/leg", 0.24f, 0.66f, {0.0f, -0.31f}, 0.0f,
                                    [](ImagePainter& p, float w, float h)
                                    {
                                        const float o = 3.5f;
                                        OutlinedBox(p, w * 0.18f, 0, w * 0.64f, h * 0.5f, 10, o, kRobotJoint);
                                        OutlinedBox(p, 2, h * 0.36f, w - 4, h * 0.5f, 12, o, kRobotArmour);
                                        p.FillRect(6, h * 0.62f, w - 12, 5, kRobotShade);
                                        OutlinedBox(p, 0, h * 0.82f, w, h * 0.18f, 8, o, kRobotBlue);
                                    });
        const Attachment arm =
            Part("robot/arm", 0.44f, 0.17f, {0.16f, 0.0f}, 0.0f,
                 [](ImagePainter& p, float w, float h)
                 {
                     const float o = 3.5f;
                     OutlinedBox(p, 0, 0, w * 0.55f, h, h * 0.5f, o, kRobotArmour);
                     OutlinedBox(p, w * 0.45f, h * 0.1f, w * 0.55f, h * 0.8f, h * 0.4f, o, kRobotShade);
                     // The elbow disc comes last to cover the strip from 0.45w to 0.55w where the
                     // two halves overlap.
                     OutlinedCircle(p, w * 0.5f, h * 0.5f, h * 0.3f, o, kRobotJoint);
                 });
        const Attachment head =
            Part("robot/head", 0.56f, 0.46f, {0.0f, 0.19f}, 0.0f,
                 [](ImagePainter& p, float w, float h)
                 {
                     const float o = 4.0f;
                     // The antenna is painted before the head because its foot, at 0.22h, lies
                     // below the head's top edge at 0.16h and has to disappear behind it.
                     p.Line({w * 0.3f, h * 0.22f}, {w * 0.22f, 2}, 4, kOutline);
                     p.FillCircle(w * 0.22f, 5, 5, kDanger);
                     OutlinedBox(p, 2, h * 0.16f, w - 4, h * 0.84f - 2, 20, o, kRobotArmour);
                     // The visor: wide and bright, the robot's face.
                     OutlinedBox(p, w * 0.3f, h * 0.36f, w * 0.68f, h * 0.3f, 12, o, kVisor);
                     p.FillRoundedRect(w * 0.55f, h * 0.41f, w * 0.32f, h * 0.08f, 4, kVisorHot);
                     p.FillRect(w * 0.12f, h * 0.78f, w * 0.5f, 5, kRobotShade);
                 });
        const Attachment jetpack =
            Part("robot/jetpack", 0.28f, 0.56f, {0.0f, 0.0f}, 0.0f,
                 [](ImagePainter& p, float w, float h)
                 {
                     const float o = 3.5f;
                     // The nozzle goes first so that the tank, which reaches slightly past 0.84h,
                     // covers its upper edge at 0.82h.
                     OutlinedBox(p, w * 0.2f, h * 0.82f, w * 0.6f, h * 0.18f, 6, o, kMetalDark);
                     OutlinedBox(p, 2, 2, w - 4, h * 0.84f, 14, o, kMetal);
                     for (int i = 0; i < 3; ++i)
                         p.FillRect(o + 2, h * (0.2f + 0.18f * static_cast<float>(i)), w - 2 * o - 4, 7,
                                    kFlameOuter);
                 });
        const Attachment flame =
            Part("robot/flame", 0.24f, 0.56f, {0.0f, -0.2f}, 0.0f,
                 [](ImagePainter& p, float w, float h)
                 {
                     p.FillEllipse(w * 0.5f, h * 0.45f, w * 0.5f, h * 0.45f, kFlameOuter.WithAlpha(0.55f));
                     p.FillPolygon({{w * 0.1f, h * 0.1f}, {w * 0.9f, h * 0.1f}, {w * 0.5f, h}}, kFlameOuter);
                     p.FillPolygon({{w * 0.28f, h * 0.08f}, {w * 0.72f, h * 0.08f}, {w * 0.5f, h * 0.7f}},
                                   kFlameInner);
                 });

        // Parts that look the same are still attached to every skin, so each one fills all nine
        // slots by itself. The gun and torso depend on g and are made afresh for each row.
        for (const GunLook& g : kGuns)
        {
            b.Attach(g.skin, "legBack", "leg", leg);
            b.Attach(g.skin, "legFront", "leg", leg);
            b.Attach(g.skin, "armBack", "arm", arm);
            b.Attach(g.skin, "armFront", "arm", arm);
            b.Attach(g.skin, "head", "head", head);
            b.Attach(g.skin, "jetpack", "jetpack", jetpack);
            b.Attach(g.skin, "flame", "flame", flame);
            b.Attach(g.skin, "torso", "torso", Torso(g));
            b.Attach(g.skin, "gun", "gun", Gun(g));
        }

        // The first and last keys of each track agree, so the loop closes without a jump. The legs
        // swing in opposition, and the hip rises by 0.06 twice per cycle, at 0.125 and 0.375, as
        // they pass each other. The footsteps fall at 0 and 0.25, where the legs are furthest
        // apart and the hip is low.
        b.Animation("Run", 0.5f);
        b.Rotate("legFront", {{0.0f, 38}, {0.25f, -38}, {0.5f, 38}});
        b.Rotate("legBack", {{0.0f, -38}, {0.25f, 38}, {0.5f, -38}});
        b.Move("hip", {{0.0f, 0, 0}, {0.125f, 0, 0.06f}, {0.25f, 0, 0}, {0.375f, 0, 0.06f}, {0.5f, 0, 0}});
        b.Rotate("torso", {{0.0f, -7}, {0.125f, -4}, {0.25f, -7}, {0.375f, -4}, {0.5f, -7}});
        b.Rotate("armBack", {{0.0f, 20}, {0.25f, -25}, {0.5f, 20}});
        b.Rotate("head", {{0.0f, 3}, {0.25f, 0}, {0.5f, 3}});
        b.Event("Footstep", 0.0f);
        b.Event("Footstep", 0.25f);

        b.Animation("Fly", 0.4f);
        b.Show("flame", 0.0f, "flame");
        b.Rotate("legFront", {{0.0f, -18}, {0.2f, -24}, {0.4f, -18}});
        b.Rotate("legBack", {{0.0f, -34}, {0.2f, -28}, {0.4f, -34}});
        b.Rotate("torso", {{0.0f, -10}, {0.4f, -10}});
        b.Rotate("armBack", {{0.0f, -30}, {0.4f, -30}});
        // The flame's picture reaches 0.08 above its bone and 0.48 below, so scaling y by 1.25
        // adds 0.02 at the top and 0.12 at the tip: the jet lengthens downwards. x shrinks as y
        // grows, which makes it flicker rather than swell.
        b.Scale("flame",
                {{0.0f, 1, 1}, {0.1f, 0.9f, 1.25f}, {0.2f, 1.05f, 0.95f}, {0.3f, 0.92f, 1.2f}, {0.4f, 1, 1}});
        b.Move("hip", {{0.0f, 0, 0.04f}, {0.2f, 0, 0.08f}, {0.4f, 0, 0.04f}});

        b.Animation("Idle", 1.2f);
        b.Move("hip", {{0.0f, 0, 0}, {0.6f, 0, -0.025f}, {1.2f, 0, 0}});
        b.Rotate("head", {{0.0f, 0}, {0.6f, 4}, {1.2f, 0}});
        b.Rotate("armBack", {{0.0f, 8}, {0.6f, 4}, {1.2f, 8}});

        // The hip starts at 0.04 and the front leg at -18, the values "Fly" begins with, so the
        // two poses join closely. The hip drops to -0.1 at 0.12, the moment of the second flame
        // key, and recovers by 0.3.
        b.Animation("Landing", 0.3f);
        b.Show("flame", 0.0f, "flame");
        b.Show("flame", 0.12f, "");
        b.Move("hip", {{0.0f, 0, 0.04f}, {0.12f, 0, -0.1f}, {0.3f, 0, 0}});
        b.Rotate("legFront", {{0.0f, -18}, {0.12f, 20}, {0.3f, 10}});
        b.Rotate("legBack", {{0.0f, -30}, {0.12f, -20}, {0.3f, -10}});
        b.Event("Landed", 0.3f);

        b.Animation("DieRunning", 0.8f);
        // The fall turns 2 degrees too far and settles back to -90 over the last 0.3 seconds.
        b.Rotate("root", {{0.0f, 0}, {0.5f, -92}, {0.8f, -90}});
        b.Move("root", {{0.0f, 0, 0}, {0.5f, 0.4f, 0.2f}, {0.8f, 0.45f, 0.22f}});
        b.Rotate("head", {{0.0f, 0}, {0.6f, 25}});

        b.Animation("DieFlying", 0.8f);
        b.Show("flame", 0.0f, "");
        // The whole robot tumbles steadily about its root, 200 degrees in 0.8 seconds, while the
        // legs spread to 100 degrees apart.
        b.Rotate("root", {{0.0f, 0}, {0.8f, 200}});
        b.Rotate("legFront", {{0.0f, 0}, {0.8f, 50}});
        b.Rotate("legBack", {{0.0f, 0}, {0.8f, -50}});

        return b.Finish(Bounds{Vec3(0.0f, 0.9f, 0.0f), Vec3(0.75f, 1.0f, 0.0f)});
    }();
    return data;
}
} // namespace gm::art
