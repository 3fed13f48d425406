/*
 * Checks that a sprite measured again and again as it turns reports the same world bounds, bit for
 * bit, as one newly created in the same pose. One object goes through a list of angles, and at
 * each a second object takes over its position and rotation and is measured once. Both get their
 * sprite from the same helper, so only their history differs.
 */
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <bit>
#include <cstdint>

using gm::Vec2;
using gm::Vec3;

namespace
{
gm::SpriteRenderer& AddSprite(gm::GameObject& o)
{
    // Uneven sides and an off-centre pivot make a turn change both the centre and the extents.
    return o.AddConfigured<gm::SpriteRenderer>(
        [](gm::SpriteRenderer& r)
        {
            r.Size = Vec2(2.0f, 0.5f);
            r.Sprite.pivot = Vec2(0.2f, 0.7f);
        });
}

void ExpectSameBounds(const gm::Bounds& actual, const gm::Bounds& expected)
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(std::bit_cast<uint32_t>(actual.center[i]), std::bit_cast<uint32_t>(expected.center[i]))
            << "center[" << i << "]: " << actual.center[i] << " against " << expected.center[i];
        EXPECT_EQ(std::bit_cast<uint32_t>(actual.extents[i]), std::bit_cast<uint32_t>(expected.extents[i]))
            << "extents[" << i << "]: " << actual.extents[i] << " against " << expected.extents[i];
    }
}
} // namespace

// A sprite keeps the turn it last measured; every turn after that (back and forth, half way
// round either way, a hair off upright) must give what a sprite measuring for the first time
// gives.
TEST_F(EngineTest, SpriteBoundsFollowEveryTurn)
{
    gm::GameObject& turning = scene().CreateObject("Turning");
    turning.GetTransform().SetPosition(Vec3(3.0f, -1.0f, 0.5f));
    gm::SpriteRenderer& sprite = AddSprite(turning);
    const float turns[] = {0.0f, 30.0f, 30.0f, 0.0f, 180.0f, -180.0f, 90.0f, 0.001f, 0.0f, 270.0f, -45.0f};
    for (float degrees : turns)
    {
        SCOPED_TRACE(degrees);
        turning.GetTransform().SetEulerAngles(Vec3(0.0f, 0.0f, degrees));
        // Moving at each step means even the repeated 30 degrees, where x goes from 3.5 to 3.75,
        // needs a new centre.
        turning.GetTransform().Translate(Vec3(0.25f, 0.0f, 0.0f));

        gm::GameObject& fresh = scene().CreateObject("Fresh");
        fresh.GetTransform().SetPosition(turning.GetTransform().Position());
        fresh.GetTransform().SetRotation(turning.GetTransform().Rotation());
        gm::Bounds expected, actual;
        ASSERT_TRUE(AddSprite(fresh).GetWorldBounds(expected));
        ASSERT_TRUE(sprite.GetWorldBounds(actual));
        ExpectSameBounds(actual, expected);
    }
}
