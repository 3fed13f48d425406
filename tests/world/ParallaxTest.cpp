/*
 * Runs a scrolling strip and the copy it makes of itself for 70 frames and compares their
 * positions with a simple model of the movement. The strip comes either from a template, whose
 * width is set by a box collider, or is built in place with only a sprite to measure. Both routes
 * must give the same width and the same wrap, in whichever direction the strip moves.
 */
#include "world/Parallax.h"

#include "WorldFixture.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

using gm::Parallax;
using gm::Vec2;
using gm::Vec3;

namespace
{
gm::Template Strip(Parallax::PossibleDirections direction)
{
    return gm::Template{"Strip", [direction](gm::GameObject& root)
                        {
                            root.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& b)
                                                                  { b.SetSize(Vec2(20, 5)); });
                            root.AddConfigured<Parallax>(
                                [&](Parallax& p)
                                {
                                    // 30 units a second without a runner loop: one unit a frame.
                                    p.ParallaxSpeed = 300.0f;
                                    p.ParallaxDirection = direction;
                                });
                        }};
}

class ParallaxTest : public WorldTest
{
protected:
    // There is no collider here, so the width of 20 has to come from the sprite's Size. The sprite
    // is added and sized before Parallax is, and its sorting order of -3 is an unusual value that
    // shows whether the copy took it over.
    gm::GameObject& InPlaceStrip(Parallax::PossibleDirections direction)
    {
        gm::GameObject& strip = scene().CreateObject("Strip");
        auto& art = strip.AddComponent<gm::SpriteRenderer>();
        art.Size = Vec2(20, 5);
        art.SortingOrder = -3;
        strip.AddConfigured<Parallax>(
            [&](Parallax& p)
            {
                p.ParallaxSpeed = 300.0f;
                p.ParallaxDirection = direction;
            });
        return strip;
    }
};
} // namespace

// The strip and its copy stay exactly one width apart, and the strip jumps back by one
// width in the first frame it has gone more than one width.
TEST_F(ParallaxTest, ParallaxStripsLeapfrogWithoutAGap)
{
    struct Case
    {
        Parallax::PossibleDirections direction;
        float step; // movement of one frame along x
        // The comparison is strict: at exactly -20 the strip stays, and at -21 it wraps to -1.
        bool (*beyond)(float x);
        bool fromTemplate; // else built in place, as a scene builder makes its scenery
    };
    const Case cases[] = {
        {Parallax::PossibleDirections::Left, -1.0f, [](float x) { return x < -20.0f; }, true},
        {Parallax::PossibleDirections::Right, 1.0f, [](float x) { return x > 20.0f; }, true},
        {Parallax::PossibleDirections::Left, -1.0f, [](float x) { return x < -20.0f; }, false},
    };
    for (const Case& c : cases)
    {
        const gm::Template tmpl = Strip(c.direction);
        gm::GameObject& strip = c.fromTemplate ? scene().Instantiate(tmpl, Vec3(0.0f), gm::Quat(1, 0, 0, 0))
                                               : InPlaceStrip(c.direction);
        Parallax& parallax = *strip.GetComponent<Parallax>();
        // One frame runs before the copy is asked for, and the assertion then stops the test if
        // there is none, since the later checks dereference it.
        Frames(1);
        gm::GameObject* clone = parallax.Clone();
        ASSERT_NE(clone, nullptr);
        Frames(1);
        EXPECT_EQ(clone->GetComponent<Parallax>(), nullptr) << "the copy is driven by the strip";
        EXPECT_FLOAT_EQ(parallax.Width(), 20.0f);
        if (!c.fromTemplate)
        {
            // The copy shows the same picture.
            const auto* art = clone->GetComponent<gm::SpriteRenderer>();
            ASSERT_NE(art, nullptr);
            EXPECT_EQ(art->Size, Vec2(20, 5));
            EXPECT_EQ(art->SortingOrder, -3);
            EXPECT_EQ(clone->Name(), "Strip");
        }

        // The model starts from the strip's actual position, so the frames already run above don't
        // have to be counted.
        float expected = strip.GetTransform().Position().x;
        int resets = 0;
        for (int frame = 0; frame < 70; ++frame)
        {
            Frames(1);
            expected += c.step;
            if (c.beyond(expected))
            {
                // Multiplying by the step gives the jump its sign: moving left, -21 becomes -1;
                // moving right, 21 becomes 1.
                expected -= 20.0f * c.step;
                ++resets;
            }
            const float x = strip.GetTransform().Position().x;
            ASSERT_NEAR(x, expected, 1e-3f) << "frame " << frame;
            // The copy is on the +x side for both directions, so this offset doesn't change sign
            // with the step.
            ASSERT_NEAR(clone->GetTransform().Position().x - x, 20.0f, 1e-3f)
                << "the copy sits one width along +x";
        }
        // A wrap comes every 20 frames once the first is reached, so 70 frames hold three of them.
        EXPECT_GE(resets, 3);
        // The copy is a separate object and is destroyed along with the strip, so neither carries
        // over into the next case.
        scene().Destroy(strip);
        scene().Destroy(*clone);
        Frames(1);
    }
}
