/*
 * Builds the skeletons of two enemies and the separate sprites for rockets, shots, sparks and a
 * fin in water, all painted in code. A skeleton is put together in steps: bones, slots, painted
 * parts attached to the slots, then animations with their keys and events. Names tie these steps
 * together, so a renamed bone, slot or attachment must be changed in each call that uses it. The
 * sprite functions hand a name, size, scale, pivot and painter to PaintedSprite. Painters work in
 * pixels with y running down and later shapes covering earlier ones, while bones and pivots
 * measure y upward.
 */
#include "scenes/art/EnemyArt.h"

#include "scenes/art/ArtCache.h"
#include "scenes/art/Palette.h"
#include "scenes/art/PartPainting.h"
#include "scenes/art/SkeletonBuilder.h"

namespace gm::art
{
using namespace palette;

// The data is a static local, so the lambda runs on the first call only, even if several threads
// arrive together, and callers share one object that lasts until the program ends. The origin is
// the middle of the drone's body, not a point on the ground.
const SkeletonData& DroneSkeleton()
{
    static const SkeletonData data = []
    {
        SkeletonBuilder b("Drone");
        b.Bone("root", "", {0.0f, 0.0f});
        b.Bone("body", "root", {0.0f, 0.0f});
        // Rotors and eye are children of the body, so its tilt in Fly and its spin in Death carry
        // them along without keys of their own.
        b.Bone("rotorLeft", "body", {-0.32f, 0.3f});
        b.Bone("rotorRight", "body", {0.32f, 0.3f});
        b.Bone("eye", "body", {-0.16f, -0.02f});
        // The third name is the attachment the slot starts with and must match the one given to
        // Attach below. Both rotor slots use "rotor", each finding it under its own slot name.
        b.Slot("rotorLeft", "rotorLeft", "rotor");
        b.Slot("rotorRight", "rotorRight", "rotor");
        b.Slot("body", "body", "body");
        b.Slot("eye", "eye", "eye");
        b.Attach("default", "body", "body",
                 Part("drone/body", 0.9f, 0.62f, {0.0f, 0.0f}, 0.0f,
                      [](ImagePainter& p, float w, float h)
                      {
                          const float o = 4.0f;
                          // The struts start inside the body and end near the rotor hubs. They are
                          // drawn before the body box so that it covers their lower ends.
                          p.Line({w * 0.3f, h * 0.15f}, {w * 0.2f, 2}, 5, kOutline);
                          p.Line({w * 0.7f, h * 0.15f}, {w * 0.8f, 2}, 5, kOutline);
                          OutlinedBox(p, 4, h * 0.12f, w - 8, h * 0.7f, h * 0.3f, o, kMetal);
                          p.FillRoundedRect(12, h * 0.55f, w - 24, h * 0.18f, 8, kMetalDark);
                          p.FillRect(w * 0.55f, h * 0.25f, w * 0.3f, 5, kMetalLight);
                          // Police-style stripe: the drone is city security gone wrong.
                          p.FillRect(w * 0.56f, h * 0.4f, w * 0.32f, 6, kDanger);
                          OutlinedBox(p, w * 0.42f, h * 0.8f, w * 0.16f, h * 0.18f, 4, 3, kMetalDark);
                      }));
        b.Attach("default", "rotorLeft", "rotor",
                 Part("drone/rotor", 0.44f, 0.1f, {0.0f, 0.0f}, 0.0f,
                      [](ImagePainter& p, float w, float h)
                      {
                          p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.5f, h * 0.45f,
                                        kMetalLight.WithAlpha(0.55f));
                          p.FillRoundedRect(w * 0.1f, h * 0.3f, w * 0.8f, h * 0.4f, h * 0.2f, kMetalLight);
                      }));
        // Shares the texture name "drone/rotor" with the left rotor, whose call comes first and
        // brings the real painter; this one can therefore be empty. Swapping the two calls would
        // put the empty painter first.
        b.Attach("default", "rotorRight", "rotor",
                 Part("drone/rotor", 0.44f, 0.1f, {0.0f, 0.0f}, 0.0f, [](ImagePainter&, float, float) {}));
        b.Attach("default", "eye", "eye",
                 Part("drone/eye", 0.3f, 0.3f, {0.0f, 0.0f}, 0.0f,
                      [](ImagePainter& p, float w, float h)
                      {
                          p.FillCircle(w * 0.5f, h * 0.5f, w * 0.5f, kDanger.WithAlpha(0.3f));
                          OutlinedCircle(p, w * 0.5f, h * 0.5f, w * 0.34f, 4, kDanger);
                          p.FillCircle(w * 0.42f, h * 0.42f, w * 0.1f, Color::Hex(0xffd0d6));
                      }));

        // Keys added from here on belong to this animation until the next Animation call. Each Fly
        // track ends on the values it began with, so the loop has no jump at 0.6 s.
        b.Animation("Fly", 0.6f);
        // Narrowing the rotor to 0.3 of its width and back looks like spinning. The right rotor
        // runs half a beat behind: at 0.15 s the left is at 0.3 and the right at full width.
        b.Scale("rotorLeft", {{0.0f, 1, 1}, {0.15f, 0.3f, 1}, {0.3f, 1, 1}, {0.45f, 0.3f, 1}, {0.6f, 1, 1}});
        b.Scale("rotorRight",
                {{0.0f, 0.3f, 1}, {0.15f, 1, 1}, {0.3f, 0.3f, 1}, {0.45f, 1, 1}, {0.6f, 0.3f, 1}});
        b.Move("body", {{0.0f, 0, 0}, {0.3f, 0, 0.06f}, {0.6f, 0, 0}});
        b.Rotate("body", {{0.0f, -3}, {0.3f, 3}, {0.6f, -3}});

        // The eye swells while the body jerks right, away from the side it faces. Both are back at
        // rest by 0.5 s, so Fly can follow smoothly.
        b.Animation("Attack", 0.5f);
        b.Scale("eye", {{0.0f, 1, 1}, {0.15f, 1.6f, 1.6f}, {0.5f, 1, 1}});
        b.Move("body", {{0.0f, 0, 0}, {0.15f, 0.08f, 0}, {0.5f, 0, 0}});

        // The body hops up 0.3, then falls to 3.5 below its start while turning 260 degrees, and
        // it stays out of its rest pose at the end. The drone's animations hold no events, so code
        // that waits for this one to finish has to time it in another way.
        b.Animation("Death", 1.0f);
        b.Rotate("body", {{0.0f, 0}, {1.0f, 260}});
        b.Move("body", {{0.0f, 0, 0}, {0.3f, 0.2f, 0.3f}, {1.0f, 0.6f, -3.5f}});
        b.Scale("eye", {{0.0f, 1, 1}, {0.4f, 0.2f, 0.2f}});
        // These bounds are written by hand, not worked out from the parts, so check them after
        // moving a bone, enlarging a part or lengthening the fall.
        return b.Finish(Bounds{Vec3(0.0f, -1.0f, 0.0f), Vec3(0.9f, 2.0f, 0.0f)});
    }();
    return data;
}

// Built once on first use, like the drone, but with the origin on the ground between the feet. The
// hip carries both the body and the legs, so moving it shifts the whole figure, while turning the
// body leaves the legs alone.
const SkeletonData& MiniBossSkeleton()
{
    static const SkeletonData data = []
    {
        SkeletonBuilder b("MiniBoss");
        b.Bone("root", "", {0.0f, 0.0f});
        b.Bone("hip", "root", {0.0f, 1.9f});
        b.Bone("body", "hip", {0.0f, 0.1f});
        b.Bone("head", "body", {-0.5f, 1.9f});
        b.Bone("hatch", "body", {0.75f, 1.55f});
        b.Bone("gun", "body", {-0.85f, 0.75f});
        // Adding the offsets from the root gives the muzzle's rest position: x is -0.85 - 1.45 =
        // -2.3 and y is 1.9 + 0.1 + 0.75 = 2.75.
        b.Bone("muzzle", "gun", {-1.45f, 0.0f});
        b.Bone("legBack", "hip", {0.45f, 0.0f});
        b.Bone("legFront", "hip", {-0.45f, 0.0f});
        // Slots run from back to front: the back leg and the hatch lie behind the body, the front
        // leg and the gun before it.
        b.Slot("legBack", "legBack", "leg");
        b.Slot("hatch", "hatch", "hatch");
        b.Slot("body", "body", "body");
        b.Slot("head", "head", "head");
        b.Slot("legFront", "legFront", "leg");
        b.Slot("gun", "gun", "gun");
        // Starts with no attachment, so the flash stays unseen until an animation shows it.
        b.Slot("muzzleFlash", "muzzle", "");

        // The part's centre is 0.95 above the bone and its half height is 1.0, which puts the bone
        // close to the lower edge. Body rotations therefore tip the torso from the hips instead of
        // spinning it about its middle.
        b.Attach(
            "default", "body", "body",
            Part("boss/body", 2.3f, 2.0f, {0.0f, 0.95f}, 0.0f,
                 [](ImagePainter& p, float w, float h)
                 {
                     const float o = 6.0f;
                     OutlinedBox(p, 4, 4, w - 8, h - 8, 40, o, kMetal);
                     // The shade starts 10 pixels in and ends at h - 10, the box's margin of 4
                     // plus its outline of 6, so it leaves the outline showing.
                     p.FillRoundedRect(o + 4, h * 0.6f, w - 2 * o - 8, h * 0.4f - o - 4, 30, kMetalDark);
                     // Hazard stripes across the belly.
                     for (float x = o + 10; x < w - o - 30; x += 44)
                         p.FillPolygon(
                             {{x, h * 0.62f}, {x + 22, h * 0.62f}, {x + 44, h * 0.74f}, {x + 22, h * 0.74f}},
                             kHazard);
                     for (int i = 0; i < 4; ++i)
                         OutlinedCircle(p, w * (0.2f + 0.2f * static_cast<float>(i)), h * 0.2f, 9, 3,
                                        kMetalLight);
                 }));
        b.Attach("default", "head", "head",
                 Part("boss/head", 1.2f, 0.8f, {0.0f, 0.25f}, 0.0f,
                      [](ImagePainter& p, float w, float h)
                      {
                          const float o = 5.0f;
                          OutlinedBox(p, 4, 4, w - 8, h - 8, 26, o, kMetalLight);
                          OutlinedBox(p, w * 0.06f, h * 0.3f, w * 0.6f, h * 0.3f, 12, o, kDanger);
                          p.FillRoundedRect(w * 0.1f, h * 0.36f, w * 0.25f, h * 0.08f, 4,
                                            Color::Hex(0xffb0bc));
                      }));
        b.Attach("default", "hatch", "hatch",
                 Part("boss/hatch", 0.9f, 0.6f, {0.0f, 0.2f}, 0.0f,
                      [](ImagePainter& p, float w, float h)
                      {
                          OutlinedBox(p, 4, 4, w - 8, h - 8, 14, 5, kMetalDark);
                          p.FillRect(12, h * 0.45f, w - 24, 6, kHazard);
                      }));
        // The gun is 1.7 long and centred at -0.6, so its left end lies at -0.6 - 0.85 = -1.45,
        // exactly where the muzzle bone is. Change the length or the offset and the muzzle bone
        // must move too, or the flash leaves the barrel.
        b.Attach("default", "gun", "gun",
                 Part("boss/gun", 1.7f, 0.56f, {-0.6f, 0.0f}, 0.0f,
                      [](ImagePainter& p, float w, float h)
                      {
                          const float o = 5.0f;
                          OutlinedBox(p, w * 0.55f, 0, w * 0.45f, h, 20, o, kMetal);
                          OutlinedBox(p, 0, h * 0.22f, w * 0.62f, h * 0.56f, 14, o, kMetalDark);
                          OutlinedBox(p, 0, h * 0.3f, w * 0.12f, h * 0.4f, 8, 3, kDanger);
                      }));
        // The sole reaches the ground: hip height 1.9, minus 0.9 to the part's centre, minus half
        // of 1.95, leaves about 0.03. A change to the hip height or the leg length needs the other
        // to follow.
        b.Attach("default", "legFront", "leg",
                 Part("boss/leg", 0.7f, 1.95f, {0.0f, -0.9f}, 0.0f,
                      [](ImagePainter& p, float w, float h)
                      {
                          const float o = 5.0f;
                          OutlinedBox(p, w * 0.15f, 0, w * 0.7f, h * 0.8f, 20, o, kMetalDark);
                          OutlinedBox(p, w * 0.05f, h * 0.3f, w * 0.9f, h * 0.22f, 14, o, kMetal);
                          OutlinedBox(p, 0, h * 0.82f, w, h * 0.18f, 12, o, kMetalLight);
                      }));
        // Reuses "boss/leg" with an empty painter, so it has to stay after the front leg's call,
        // which supplies the picture.
        b.Attach("default", "legBack", "leg",
                 Part("boss/leg", 0.7f, 1.95f, {0.0f, -0.9f}, 0.0f, [](ImagePainter&, float, float) {}));
        b.Attach("default", "muzzleFlash", "flash",
                 Part("boss/flash", 0.8f, 0.8f, {-0.2f, 0.0f}, 0.0f,
                      [](ImagePainter& p, float w, float h)
                      {
                          p.FillCircle(w * 0.5f, h * 0.5f, w * 0.5f, kDanger.WithAlpha(0.35f));
                          p.FillCircle(w * 0.5f, h * 0.5f, w * 0.3f, Color::Hex(0xffc0c8));
                      }));

        b.Animation("Walk", 1.2f);
        b.Rotate("legFront", {{0.0f, -16}, {0.6f, 16}, {1.2f, -16}});
        b.Rotate("legBack", {{0.0f, 16}, {0.6f, -16}, {1.2f, 16}});
        // The hip rises twice per cycle, at 0.3 and 0.9 s, when the legs pass each other upright
        // halfway between -16 and 16 degrees. It is lowest when they are spread.
        b.Move("hip", {{0.0f, 0, 0}, {0.3f, 0, 0.12f}, {0.6f, 0, 0}, {0.9f, 0, 0.12f}, {1.2f, 0, 0}});
        b.Rotate("gun", {{0.0f, 0}, {0.6f, 4}, {1.2f, 0}});

        b.Animation("Idle", 1.5f);
        b.Move("hip", {{0.0f, 0, 0}, {0.75f, 0, -0.06f}, {1.5f, 0, 0}});

        // The gun creeps back, then kicks to 0.3 at 0.5 s, the moment the flash appears and
        // LaserStart fires. These three times belong together: shifting one alone separates the
        // shot from its picture.
        b.Animation("Laser", 1.2f);
        b.Move("gun", {{0.0f, 0, 0}, {0.45f, 0.05f, 0}, {0.5f, 0.3f, 0}, {0.8f, 0, 0}});
        // Clears the flash at the start, shows it for 0.12 s, then clears it again so that it
        // doesn't stay lit for the rest of the animation.
        b.Show("muzzleFlash", 0.0f, "");
        b.Show("muzzleFlash", 0.5f, "flash");
        b.Show("muzzleFlash", 0.62f, "");
        b.Event("LaserStart", 0.5f);

        b.Animation("DroneSpawn", 1.2f);
        b.Rotate("hatch", {{0.0f, 0}, {0.4f, -70}, {0.9f, -70}, {1.2f, 0}});
        b.Move("hip", {{0.0f, 0, 0}, {0.6f, 0, -0.1f}, {1.2f, 0, 0}});
        // Fires while the hatch is held open, between 0.4 and 0.9 s, and at the lowest point of
        // the crouch. Keep it inside that span, or the drone is announced with the hatch closed or
        // moving.
        b.Event("DroneSpawn", 0.6f);

        b.Animation("Stomp", 1.0f);
        b.Rotate("legFront", {{0.0f, 0}, {0.4f, -45}, {0.6f, 0}, {1.0f, 0}});
        b.Move("hip", {{0.0f, 0, 0}, {0.4f, 0, 0.25f}, {0.6f, 0, -0.12f}, {1.0f, 0, 0}});
        b.Rotate("body", {{0.0f, 0}, {0.4f, -6}, {0.6f, 4}, {1.0f, 0}});
        // Timed to the frame where the raised leg is back at 0 degrees and the hip is at its
        // lowest, so the effect of the stomp meets the landing.
        b.Event("Stomp", 0.6f);

        b.Animation("Death", 1.6f);
        // A laser attack cut short by death must not leave its muzzle flash on.
        b.Show("muzzleFlash", 0.0f, "");
        b.Move("hip", {{0.0f, 0, 0}, {0.8f, 0, -0.9f}, {1.6f, 0, -1.1f}});
        b.Rotate("body", {{0.0f, 0}, {0.8f, 12}, {1.6f, 18}});
        b.Rotate("head", {{0.0f, 0}, {1.2f, 40}});
        b.Rotate("gun", {{0.0f, 0}, {1.0f, -50}});
        b.Rotate("legFront", {{0.0f, 0}, {0.8f, 35}});
        b.Rotate("legBack", {{0.0f, 0}, {0.8f, -35}});
        // Placed at the very end of the animation, so its time has to change along with the 1.6 s
        // length given to Animation above.
        b.Event("DeathEnd", 1.6f);
        return b.Finish(Bounds{Vec3(-0.8f, 2.3f, 0.0f), Vec3(2.6f, 2.5f, 0.0f)});
    }();
    return data;
}

Sprite RocketSprite()
{
    // At 160 pixels per unit the rocket is 1.6 by 0.5 units, turning about its middle. The fins
    // come before the hull, which hides their roots, and the nose comes after it to cover the
    // rounded front.
    return PaintedSprite(
        "rocket", 256, 80, 160.0f, {0.5f, 0.5f},
        [](ImagePainter& p, int iw, int ih)
        {
            const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
            const float o = 4.0f;
            // Fins at the back (the right: it flies left).
            p.FillPolygon({{w * 0.72f, h * 0.3f}, {w - 4, 4}, {w - 4, h * 0.4f}}, kOutline);
            p.FillPolygon({{w * 0.72f, h * 0.7f}, {w - 4, h - 4}, {w - 4, h * 0.6f}}, kOutline);
            p.FillPolygon({{w * 0.74f, h * 0.32f}, {w - 8, 10}, {w - 8, h * 0.4f}}, kDanger);
            p.FillPolygon({{w * 0.74f, h * 0.68f}, {w - 8, h - 10}, {w - 8, h * 0.6f}}, kDanger);
            OutlinedBox(p, w * 0.12f, h * 0.22f, w * 0.8f, h * 0.56f, h * 0.28f, o, kRobotArmour);
            p.FillPolygon({{2, h * 0.5f}, {w * 0.2f, h * 0.2f}, {w * 0.2f, h * 0.8f}}, kOutline);
            p.FillPolygon({{8, h * 0.5f}, {w * 0.2f, h * 0.26f}, {w * 0.2f, h * 0.74f}}, kDanger);
            // The band is shortened by the outline width at both ends: from 17.6 + 4 = 21.6 down
            // to 58.4, inside the hull's edge.
            p.FillRect(w * 0.36f, h * 0.22f + o, 10, h * 0.56f - 2 * o, kDanger);
            p.FillRect(w * 0.5f, h * 0.34f, w * 0.2f, 5, kRobotShade);
        });
}

Sprite RocketFlameSprite()
{
    // The pivot is the middle of the left edge, where the flame is widest, so stretching the
    // sprite in x lengthens the tip while the root stays at the nozzle.
    return PaintedSprite(
        "rocket-flame", 128, 64, 160.0f, {0.0f, 0.5f},
        [](ImagePainter& p, int iw, int ih)
        {
            const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
            p.FillEllipse(w * 0.45f, h * 0.5f, w * 0.45f, h * 0.45f, kFlameOuter.WithAlpha(0.5f));
            p.FillPolygon({{0, h * 0.2f}, {w, h * 0.5f}, {0, h * 0.8f}}, kFlameOuter);
            p.FillPolygon({{0, h * 0.34f}, {w * 0.6f, h * 0.5f}, {0, h * 0.66f}}, kFlameInner);
        });
}

Sprite RocketWarningSprite()
{
    return PaintedSprite("rocket-warning", 160, 144, 120.0f, {0.5f, 0.5f},
                         [](ImagePainter& p, int iw, int ih)
                         {
                             const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
                             p.FillPolygon({{w * 0.5f, 2}, {w - 2, h - 2}, {2, h - 2}}, kOutline);
                             // The sides move in by 12 pixels but the base by only 7. Because the
                             // sides slant, 12 across leaves a border roughly 7 thick near the
                             // corners, much like the one below.
                             p.FillPolygon({{w * 0.5f, 14}, {w - 14, h - 9}, {14, h - 9}}, kHazard);
                             p.FillRoundedRect(w * 0.5f - 8, h * 0.3f, 16, h * 0.38f, 7, kOutline);
                             p.FillCircle(w * 0.5f, h * 0.8f, 9, kOutline);
                         });
}

Sprite LaserShotSprite()
{
    // Exactly one unit long, 128 pixels at 128 per unit, with its pivot at the left end. An x
    // scale of 5 therefore gives a shot 5 units long that grows to the right from its start.
    return PaintedSprite("laser-shot", 128, 32, 128.0f, {0.0f, 0.5f},
                         [](ImagePainter& p, int iw, int ih)
                         {
                             const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
                             p.FillRoundedRect(0, 0, w, h, h * 0.5f, kDanger.WithAlpha(0.4f));
                             p.FillRoundedRect(4, h * 0.25f, w - 8, h * 0.5f, h * 0.25f, kDanger);
                             p.FillRoundedRect(10, h * 0.4f, w - 20, h * 0.2f, h * 0.1f,
                                               Color::Hex(0xffd0d8));
                         });
}

Sprite BulletSprite()
{
    return PaintedSprite("bullet", 64, 24, 160.0f, {0.5f, 0.5f},
                         [](ImagePainter& p, int iw, int ih)
                         {
                             const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
                             p.FillRoundedRect(0, h * 0.2f, w, h * 0.6f, h * 0.3f, kVisor.WithAlpha(0.45f));
                             // The bright core fills the right 70 percent and leaves the glow as a
                             // tail on the left, so unrotated the bullet points right, against the
                             // rocket.
                             p.FillRoundedRect(w * 0.3f, h * 0.32f, w * 0.7f, h * 0.36f, h * 0.18f,
                                               kVisorHot);
                         });
}

Sprite SparkSprite()
{
    return PaintedSprite("spark", 64, 64, 128.0f, {0.5f, 0.5f},
                         [](ImagePainter& p, int iw, int)
                         {
                             // The width serves for both axes, so the texture has to stay square.
                             const auto w = static_cast<float>(iw);
                             p.FillCircle(w * 0.5f, w * 0.5f, w * 0.5f, kFlameInner.WithAlpha(0.25f));
                             p.FillPolygon({{w * 0.5f, 0},
                                            {w * 0.6f, w * 0.4f},
                                            {w, w * 0.5f},
                                            {w * 0.6f, w * 0.6f},
                                            {w * 0.5f, w},
                                            {w * 0.4f, w * 0.6f},
                                            {0, w * 0.5f},
                                            {w * 0.4f, w * 0.4f}},
                                           kFlameInner);
                         });
}
Sprite WatersharkSprite()
{
    // The pivot is at the bottom centre, so the sprite stands on its position. The pool reaches
    // down to 0.86 + 0.13 = 0.99 of the height, almost touching that line.
    return PaintedSprite("watershark", 256, 160, 128.0f, {0.5f, 0.0f},
                         [](ImagePainter& p, int iw, int ih)
                         {
                             const auto w = static_cast<float>(iw), h = static_cast<float>(ih);
                             const Color water = Color::Hex(0x2b6f8f, 0.85f);
                             const Color foam = Color::Hex(0xbfeaf5, 0.9f);
                             const Color fin = Color::Hex(0x55607a);
                             const Color finLight = Color::Hex(0x8792ad);
                             // The flooded stretch of road it swims in.
                             p.FillEllipse(w * 0.5f, h * 0.86f, w * 0.49f, h * 0.13f, water);
                             // The fin, leaning back (it swims left), outlined, with a pale leading edge.
                             p.FillPolygon({{w * 0.26f, h * 0.84f},
                                            {w * 0.44f, h * 0.3f},
                                            {w * 0.58f, h * 0.04f},
                                            {w * 0.62f, h * 0.3f},
                                            {w * 0.76f, h * 0.84f}},
                                           kOutline);
                             p.FillPolygon({{w * 0.3f, h * 0.82f},
                                            {w * 0.46f, h * 0.32f},
                                            {w * 0.57f, h * 0.12f},
                                            {w * 0.59f, h * 0.32f},
                                            {w * 0.72f, h * 0.82f}},
                                           fin);
                             // Repeats the fin's first three points, so the pale strip follows the
                             // front edge exactly; if the fin changes shape, these points must
                             // change with it.
                             p.FillPolygon({{w * 0.3f, h * 0.82f},
                                            {w * 0.46f, h * 0.32f},
                                            {w * 0.57f, h * 0.12f},
                                            {w * 0.5f, h * 0.4f},
                                            {w * 0.4f, h * 0.82f}},
                                           finLight);
                             // A scar of rivets: the city's sharks are patched up too.
                             for (int i = 0; i < 3; ++i)
                                 p.FillCircle(w * (0.5f + 0.04f * static_cast<float>(i)),
                                              h * (0.55f + 0.08f * static_cast<float>(i)), 3.0f, kOutline);
                             // The bow wave it pushes ahead of it and the ripples around it.
                             p.FillEllipse(w * 0.24f, h * 0.83f, w * 0.1f, h * 0.05f, foam);
                             p.FillRect(w * 0.08f, h * 0.9f, w * 0.16f, 4, foam);
                             p.FillRect(w * 0.66f, h * 0.92f, w * 0.22f, 4, foam.WithAlpha(0.6f));
                             p.FillRect(w * 0.36f, h * 0.95f, w * 0.2f, 3, foam.WithAlpha(0.5f));
                         });
}

} // namespace gm::art
