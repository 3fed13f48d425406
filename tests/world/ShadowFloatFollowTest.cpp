/*
 * Steps three world components, Shadow, FloatyObject and FollowTarget, through frames and checks
 * where they leave their objects. Each test builds its own objects in the fixture's scene, sets
 * the component up, advances with Frames and then reads the transforms back. No run is made, so
 * game and level state play no part in the setup.
 */
#include "WorldFixture.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/FloatyObject.h"
#include "world/FollowTarget.h"
#include "world/Shadow.h"

#include <algorithm>

using gm::Vec2;
using gm::Vec3;

TEST_F(WorldTest, ShadowFollowsTheGroundAndHidesWithoutIt)
{
    gm::GameObject& ground = scene().CreateObject("Ground");
    ground.SetLayer(gm::Layers::kGround);
    // The box is 1 high and centred at -0.5, so its top lies at y 0, the height at which the
    // shadow is expected.
    ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    ground.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& b) { b.SetSize(Vec2(100, 1)); });

    const gm::Template shadowTemplate{"Shadow",
                                      [](gm::GameObject& root) { root.AddComponent<gm::SpriteRenderer>(); }};
    gm::GameObject& flyer = scene().CreateObject("Drone");
    flyer.GetTransform().SetPosition(Vec3(0, 4, 0));
    flyer.AddComponent<gm::BoxCollider2D>();
    auto& shadow = flyer.AddConfigured<gm::Shadow>(
        [&](gm::Shadow& s)
        {
            s.ShadowTemplate = &shadowTemplate;
            s.GroundMask = gm::Layers::Mask(gm::Layers::kGround);
        });
    Frames(1);
    gm::GameObject* made = shadow.ShadowObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTransform().Parent(), &flyer.GetTransform());
    auto* sprite = made->GetComponent<gm::SpriteRenderer>();
    EXPECT_TRUE(sprite->Enabled());
    // Height term: (0 - 4) + 1 * 0.5 + 0 = -3.5; the shadow slides 0.3 left per unit.
    EXPECT_NEAR(made->GetTransform().Position().x, -1.05f, 1e-4f);
    EXPECT_NEAR(made->GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(made->GetTransform().LocalScale().x, 1.0f / 2.75f, 1e-5f);

    // From 20 up, the ground's top is twice the ten-unit reach away. The same sprite pointer is
    // checked throughout: the shadow is hidden and shown, not remade.
    flyer.GetTransform().SetPosition(Vec3(0, 20, 0));
    Frames(2);
    EXPECT_FALSE(sprite->Enabled()) << "no ground within ten units";
    flyer.GetTransform().SetPosition(Vec3(0, 4, 0));
    Frames(1);
    EXPECT_TRUE(sprite->Enabled()) << "ground again: shown again";
}

TEST_F(WorldTest, FloatyObjectNeverSinksBelowRest)
{
    gm::GameObject& pickup = scene().CreateObject("Pickup");
    gm::GameObject& art = scene().CreateObject("Art", &pickup);
    auto& sprite = art.AddComponent<gm::SpriteRenderer>();
    // A cycle longer than pi: the sine goes negative for part of it.
    pickup.AddConfigured<gm::FloatyObject>(
        [&](gm::FloatyObject& f)
        {
            f.Floatness = Vec3(0, 2, 0);
            f.CycleSeconds = 5.0f;
            f.Renderer = &sprite;
        });
    float lowest = 1e9f, highest = -1e9f;
    int atRest = 0;
    // 300 frames at 30 a second are 10 s, two cycles of 5 s. The sine is negative from pi to 5,
    // about 1.86 s or 55 frames a cycle, so well over 30 exact zeros are due.
    for (int i = 0; i < 300; ++i)
    {
        Frames(1);
        const float y = art.GetTransform().LocalPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        atRest += y == 0.0f;
        ASSERT_EQ(art.GetTransform().LocalPosition().x, 0.0f);
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_GT(atRest, 30) << "clamped while the sine is negative";
    EXPECT_NEAR(highest, 2.0f, 0.01f);
}

TEST_F(WorldTest, FollowTargetKeepsItsOffsetAndForgetsOnSwitchOff)
{
    gm::GameObject& target = scene().CreateObject("Pickup");
    target.GetTransform().SetPosition(Vec3(1, 1, 0));
    gm::GameObject& flash = scene().CreateObject("Flash");
    auto& follow = flash.AddComponent<gm::FollowTarget>();
    // The second argument is a world position. The offset is taken against the target's place at
    // this moment, (2,3) - (1,1) = (1,2), so the later move to (5,-1) gives (6,1).
    follow.SetTarget(&target.GetTransform(), Vec3(2, 3, 0));
    EXPECT_EQ(follow.InitWorldPos(), Vec3(2, 3, 0));
    target.GetTransform().SetPosition(Vec3(5, -1, 0));
    Frames(1);
    EXPECT_EQ(flash.GetTransform().Position(), Vec3(6, 1, 0));
    // No frame is stepped before the check: switching the object off clears the target at once.
    flash.SetActive(false);
    EXPECT_EQ(follow.Target(), nullptr);
}
