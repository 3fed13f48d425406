/*
 * Builds the one skeleton that both zombie skins share, with its painted parts and its animations.
 * ZombieSkeleton sets up bones, then slots, then calls AddSkin once for each look, adds the vomit
 * to both skins and keys the animations, before Finish turns the builder into the data. The names
 * tie it together: a slot names its bone, an attachment names its skin and slot, and a key names a
 * bone or slot, so a renamed string must change everywhere. Building happens on the first call
 * only, and later calls return the same object.
 */
#include "scenes/art/ZombieArt.h"

#include "scenes/art/Palette.h"
#include "scenes/art/PartPainting.h"
#include "scenes/art/SkeletonBuilder.h"

#include <string>

namespace gm::art
{
using namespace palette;

namespace
{
// What differs between two skins: the name, which also ends the names of the painted parts, and
// the colours. The shapes are the same for both.
struct ZombieLook
{
    const char* skin;
    Color flesh, fleshDark, cloth, clothDark;
};

// Paints head, body, arm and leg in the colours of one look and attaches them under its skin name.
// The painters capture the look by value, since the caller passes a temporary that ends with the
// call.
void AddSkin(SkeletonBuilder& b, const ZombieLook& z)
{
    const std::string s = z.skin;
    b.Attach(s, "head", "head",
             Part("zombie/head-" + s, 0.58f, 0.56f, {-0.04f, 0.22f}, 0.0f,
                  [z](ImagePainter& p, float w, float h)
                  {
                      const float o = 4.0f;
                      OutlinedBox(p, 4, 4, w - 8, h * 0.82f, 22, o, z.flesh);
                      // A hanging jaw, sunken cheek, and one big glowing eye on the side facing the hero.
                      OutlinedBox(p, w * 0.08f, h * 0.62f, w * 0.55f, h * 0.34f, 10, o, z.fleshDark);
                      p.FillRect(w * 0.14f, h * 0.7f, w * 0.4f, 5, kOutline);
                      // The zombie faces left, so the large eye sits at 30% of the width and the
                      // small dark socket at 62%, on the far side.
                      OutlinedCircle(p, w * 0.3f, h * 0.36f, h * 0.13f, o, kZombieEye);
                      p.FillCircle(w * 0.27f, h * 0.34f, h * 0.04f, Color::Hex(0xffd0d0));
                      OutlinedCircle(p, w * 0.62f, h * 0.34f, h * 0.08f, o, z.fleshDark);
                      p.Line({w * 0.55f, h * 0.12f}, {w * 0.8f, h * 0.28f}, 4, z.fleshDark);
                  }));
    b.Attach(s, "body", "body",
             Part("zombie/body-" + s, 0.62f, 0.72f, {0.0f, 0.3f}, 0.0f,
                  [z](ImagePainter& p, float w, float h)
                  {
                      const float o = 4.0f;
                      OutlinedBox(p, 4, 4, w - 8, h - 8, 16, o, z.cloth);
                      // Torn hem and a rip showing the skin.
                      for (int i = 0; i < 4; ++i)
                      {
                          // Four triangles side by side share the width left after 10 px at each
                          // edge; each rises 16 px from the lower edge of the cloth, to h - 24.
                          const float x = 10.0f + static_cast<float>(i) * (w - 20.0f) / 4.0f;
                          p.FillPolygon(
                              {{x, h - 8}, {x + (w - 20.0f) / 8.0f, h - 24}, {x + (w - 20.0f) / 4.0f, h - 8}},
                              z.clothDark);
                      }
                      OutlinedBox(p, w * 0.45f, h * 0.25f, w * 0.3f, h * 0.22f, 8, 3, z.flesh);
                      p.FillRect(10, h * 0.58f, w - 20, 6, z.clothDark);
                  }));
    // The picture is 0.5 long and set 0.2 to the left of its bone, so it runs from -0.45 to 0.05
    // and the arm turns about the shoulder, not its middle.
    const Attachment arm = Part("zombie/arm-" + s, 0.5f, 0.17f, {-0.2f, 0.0f}, 0.0f,
                                [z](ImagePainter& p, float w, float h)
                                {
                                    const float o = 3.5f;
                                    OutlinedBox(p, w * 0.4f, 0, w * 0.6f, h, h * 0.5f, o, z.cloth);
                                    OutlinedBox(p, 0, h * 0.1f, w * 0.5f, h * 0.8f, h * 0.4f, o, z.flesh);
                                    // The fingers lie at the left end, at 18%, 40% and 62% of the
                                    // height, all within the hand, which covers 10% to 90%.
                                    for (int i = 0; i < 3; ++i)
                                        p.FillRect(2, h * (0.18f + 0.22f * static_cast<float>(i)), w * 0.1f,
                                                   h * 0.12f, z.fleshDark);
                                });
    // Front and back slots share one attachment, so a change to the arm shows on both; the bones
    // alone set them apart. The legs work the same way.
    b.Attach(s, "armFront", "arm", arm);
    b.Attach(s, "armBack", "arm", arm);
    const Attachment leg = Part("zombie/leg-" + s, 0.24f, 0.64f, {0.0f, -0.3f}, 0.0f,
                                [z](ImagePainter& p, float w, float h)
                                {
                                    const float o = 3.5f;
                                    // The trousers use kRagsDark in both skins; only the foot
                                    // below takes a colour from the look.
                                    OutlinedBox(p, 2, 0, w - 4, h * 0.8f, 10, o, kRagsDark);
                                    OutlinedBox(p, 0, h * 0.78f, w, h * 0.22f, 8, o, z.fleshDark);
                                });
    b.Attach(s, "legFront", "leg", leg);
    b.Attach(s, "legBack", "leg", leg);
}
} // namespace

const SkeletonData& ZombieSkeleton()
{
    // A static local is initialised once, even if several threads make the first call, and it
    // lives until the program ends, so the returned reference stays valid.
    static const SkeletonData data = []
    {
        SkeletonBuilder b("Zombie");
        // Positions are relative to the parent bone. The head bone is at 0.6 + 0.05 + 0.64 = 1.29,
        // and its part reaches 0.22 + 0.28 higher, to about 1.8. The legs hang from 0.62 and their
        // parts end 0.62 lower, at the ground.
        b.Bone("root", "", {0.0f, 0.0f});
        b.Bone("hip", "root", {0.0f, 0.6f});
        b.Bone("body", "hip", {0.0f, 0.05f});
        b.Bone("head", "body", {-0.06f, 0.64f});
        b.Bone("armBack", "body", {0.08f, 0.5f});
        b.Bone("armFront", "body", {-0.1f, 0.46f});
        b.Bone("legBack", "hip", {0.08f, 0.02f});
        b.Bone("legFront", "hip", {-0.08f, 0.02f});

        // The slots run from the far limbs to the near arm, with the vomit between the head and
        // the front arm.
        b.Slot("legBack", "legBack", "leg");
        b.Slot("armBack", "armBack", "arm");
        b.Slot("body", "body", "body");
        b.Slot("legFront", "legFront", "leg");
        b.Slot("head", "head", "head");
        // This slot hangs on the head bone, so the stream follows each nod of the head.
        b.Slot("vomit", "head", "");
        b.Slot("armFront", "armFront", "arm");

        AddSkin(b, {"Green", kGreenZombie, kGreenZombieDark, kRags, kRagsDark});
        AddSkin(b, {"Blue", kBlueZombie, kBlueZombieDark, Color::Hex(0x5a5470), Color::Hex(0x3a3550)});
        const Attachment vomit = Part(
            "zombie/vomit", 0.9f, 0.36f, {-0.7f, 0.02f}, -12.0f,
            [](ImagePainter& p, float w, float h)
            {
                p.FillEllipse(w * 0.55f, h * 0.5f, w * 0.45f, h * 0.38f, kVomit.WithAlpha(0.45f));
                // The stream is narrow at the right edge, by the mouth, where it takes 40% to 60%
                // of the height, and widens towards the left.
                p.FillPolygon(
                    {{w, h * 0.4f}, {w * 0.1f, h * 0.1f}, {0, h * 0.6f}, {w * 0.2f, h * 0.9f}, {w, h * 0.6f}},
                    kVomit);
                // The i % 3 scatters the drops: their heights go 30%, 40%, 50%, 30%, 40% as they
                // move right.
                for (int i = 0; i < 5; ++i)
                    p.FillCircle(w * (0.1f + 0.15f * static_cast<float>(i)),
                                 h * (0.3f + 0.1f * static_cast<float>(i % 3)), h * 0.09f,
                                 Color::Hex(0xe6ff7a));
            });
        // Both skins get the same part under the name that the Attack keys use.
        b.Attach("Green", "vomit", "vomit", vomit);
        b.Attach("Blue", "vomit", "vomit", vomit);

        // First and last keys are equal in every track, so the loop closes without a jump. The
        // legs swing in opposite phase, and the hip rises twice in a cycle, at 0.2 and 0.6 s, when
        // the legs pass each other.
        b.Animation("Walk", 0.8f);
        b.Rotate("legFront", {{0.0f, -24}, {0.4f, 24}, {0.8f, -24}});
        b.Rotate("legBack", {{0.0f, 24}, {0.4f, -24}, {0.8f, 24}});
        b.Move("hip", {{0.0f, 0, 0}, {0.2f, 0, 0.04f}, {0.4f, 0, 0}, {0.6f, 0, 0.04f}, {0.8f, 0, 0}});
        b.Rotate("body", {{0.0f, 6}, {0.4f, 10}, {0.8f, 6}});
        b.Rotate("head", {{0.0f, -6}, {0.4f, 8}, {0.8f, -6}});
        b.Rotate("armFront", {{0.0f, -8}, {0.4f, 4}, {0.8f, -8}});
        b.Rotate("armBack", {{0.0f, 4}, {0.4f, -8}, {0.8f, 4}});

        // Body and arms start and end on the values of Walk's first key (6, -8 and 4 degrees), so
        // these parts do not jump between the two.
        b.Animation("Attack", 1.0f);
        b.Rotate("head", {{0.0f, 0}, {0.25f, -25}, {0.4f, 18}, {0.85f, 14}, {1.0f, 0}});
        b.Rotate("body", {{0.0f, 6}, {0.25f, -6}, {0.4f, 16}, {1.0f, 6}});
        b.Rotate("armFront", {{0.0f, -8}, {0.4f, 30}, {0.8f, 30}, {1.0f, -8}});
        b.Rotate("armBack", {{0.0f, 4}, {0.4f, 36}, {0.8f, 36}, {1.0f, 4}});
        b.Show("vomit", 0.0f, "");
        // Timed to the head, which swings from -25 to 18 degrees between 0.25 and 0.4 s; the slot
        // changes again at 0.85 s, as the head starts back to 0.
        b.Show("vomit", 0.38f, "vomit");
        b.Show("vomit", 0.85f, "");

        b.Animation("SpecialAttack", 1.0f);
        // A short step back of 0.2, then a leap to the left. The root ends 1.6 away and does not
        // return within the animation.
        b.Move("root",
               {{0.0f, 0, 0}, {0.3f, 0.2f, 0}, {0.55f, -1.2f, 0.3f}, {0.75f, -1.6f, 0}, {1.0f, -1.6f, 0}});
        b.Rotate("body", {{0.0f, 6}, {0.3f, -10}, {0.55f, 28}, {1.0f, 6}});
        b.Rotate("armFront", {{0.0f, 0}, {0.55f, 20}, {1.0f, 0}});
        b.Rotate("armBack", {{0.0f, 0}, {0.55f, 24}, {1.0f, 0}});
        // For the blue zombie this is the head toss: the head leaves and lands ahead.
        b.Move("head", {{0.0f, 0, 0},
                        {0.3f, 0.1f, 0.1f},
                        {0.6f, -2.2f, 1.3f},
                        {0.85f, -3.8f, 0.2f},
                        {1.0f, -4.2f, -0.55f}});
        // 540 degrees is one and a half turns, so the head ends upside down relative to the body.
        b.Rotate("head", {{0.0f, 0}, {1.0f, 540}});

        b.Animation("GrabMissed", 4.0f);
        b.Rotate("armFront", {{0.0f, 0}, {0.5f, 25}, {3.0f, 25}, {3.4f, 70}, {4.0f, 80}});
        b.Rotate("armBack", {{0.0f, 0}, {0.5f, 30}, {3.0f, 30}, {3.4f, 70}, {4.0f, 80}});
        // The repeated 0 at 3 s holds the zombie upright while it reaches; without that key it
        // would begin to tip from the start. Positive angles fall forwards, to the left.
        b.Rotate("root", {{0.0f, 0}, {3.0f, 0}, {3.6f, 80}, {4.0f, 88}});
        b.Move("root", {{0.0f, 0, 0}, {3.0f, 0, 0}, {3.6f, -0.6f, 0.25f}, {4.0f, -0.8f, 0.2f}});

        b.Animation("Death", 0.8f);
        b.Rotate("root", {{0.0f, 0}, {0.5f, -84}, {0.8f, -88}});
        // The fall is backwards here, with a negative angle and a shift to the right. Turning
        // about the feet would lay the body's middle on the ground line, so the root is also
        // raised by 0.2.
        b.Move("root", {{0.0f, 0, 0}, {0.5f, 0.5f, 0.22f}, {0.8f, 0.55f, 0.2f}});
        b.Rotate("head", {{0.0f, 0}, {0.8f, -30}});
        b.Rotate("armFront", {{0.0f, 0}, {0.8f, -40}});

        // These bounds are written by hand, not worked out from the keys above, and lie to the
        // left because the lunge and the head toss go that way.
        return b.Finish(Bounds{Vec3(-1.6f, 1.0f, 0.0f), Vec3(2.8f, 1.3f, 0.0f)});
    }();
    return data;
}
} // namespace gm::art
