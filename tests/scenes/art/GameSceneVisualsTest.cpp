// The game scene's look on real pixels: sky at the top, road at the bottom, the robot where
// the hero stands, the distance at the top.
#include "scenes/art/GameSceneVisuals.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/frame/RenderPass.h"
#include "platform/render/Camera.h"
#include "platform/sdl/Offscreen.h"
#include "scenes/art/Palette.h"
#include "support/EngineFixture.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

using namespace gm;

namespace
{
TEST_F(EngineTest, GameSceneShowsSkyRoadHeroAndDistance)
{
    engine.GetInput().SetScreenSize(640, 360);
    art::AddGameSceneVisuals(scene(), {-6.0f, true});
    GameObject& hero = scene().CreateObject("Hero");
    hero.GetTransform().SetPosition({-9.0f, -5.2f, 0.0f});
    art::AddHeroVisuals(hero, "Blaster", -0.8f, false).SetAnimationName("Run");
    Frames(3);
    Offscreen off(640, 360);
    RenderPass pass;
    pass.Render(engine, off.Renderer());
    PixelProbe probe{off.Renderer()};
    const Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    const Rect view{0, 0, 640, 360};
    auto toPixel = [&](Vec3 w) { return cam->WorldToPixel(w, view); };

    // Sky: the top corners are the dark violet of the sky gradient.
    for (int x : {4, 635})
    {
        const Color c = probe.At(x, 356);
        EXPECT_TRUE(PixelProbe::Near(c, art::palette::kSkyTop, 0.08f)) << x;
    }
    // Road: below the kerb everything is asphalt (dark, greyish, a touch of blue).
    const Vec2 kerb = toPixel({0, -6.0f, 0});
    const Rect road{0, 0, 640, kerb.y - 12};
    const int asphalt = probe.Count(road,
                                    [](const Color& c) {
                                        return c.r < 0.35f && c.g < 0.35f && c.b < 0.4f &&
                                               c.b >= c.r - 0.02f && std::fabs(c.r - c.g) < 0.06f;
                                    });
    EXPECT_GT(asphalt, probe.Area(road) * 9 / 10);
    // The hero: the robot's white armour fills a good part of its box.
    const Vec2 lo = toPixel({-9.6f, -6.0f, 0}), hi = toPixel({-8.3f, -4.2f, 0});
    const Rect heroBox = Rect::FromMinMax(lo, hi);
    auto light = [](const Color& c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.65f; };
    EXPECT_GT(probe.Count(heroBox, light), probe.Area(heroBox) / 8);
    EXPECT_EQ(probe.Count({heroBox.XMax() + 60, kerb.y, 200, 80}, light), 0)
        << "no armour away from the hero";
    // Distance: white text at the top centre ("0 m" with no run).
    const int text = probe.Count({220, 300, 200, 60},
                                 [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; });
    EXPECT_GT(text, 100);
}
} // namespace
