// The frame as the render pass draws it: letterboxing, the camera's mapping, sorting and
// culling of world renderers.
#include "platform/frame/RenderPass.h"

#include "platform/core/GameObject.h"
#include "platform/files/PlayerSettings.h"
#include "platform/particles/ParticleRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "support/PixelProbe.h"

#include <functional>
#include <gtest/gtest.h>

using namespace gm;

namespace
{
// A 320 by 180 target has the view's 16:9 shape, so no bars appear here. With the camera at x = y
// = 0, a world point lands at pixel 160 + 10x across, which is the sum behind the pixel positions
// in these tests.
class RenderPassTest : public EngineTest
{
protected:
    // The probe is built on this renderer, so the renderer has to be declared before it.
    SoftwareRenderer r{320, 180};
    PixelProbe probe{r};
    RenderPass pass;
    Camera* cam = nullptr;

    void SetUp() override
    {
        // The camera maps points through the input's screen size, so it has to agree with the size
        // of the render target.
        engine.GetInput().SetScreenSize(320, 180);
        GameObject& o = scene().CreateObject("MainCamera");
        o.SetTag("MainCamera");
        cam = &o.AddComponent<Camera>();
        // OrthographicSize is half the view's height: 180 / (2 * 9) = 10.
        cam->OrthographicSize = 9.0f; // 10 pixels a unit at 180 pixels high
        cam->BackgroundColor = Color::Hex(0x203040);
    }

    // Emitted by hand only: red, 2 units wide, standing where they are born, in world space.
    static ParticleSystem& StillRedParticles(GameObject& o)
    {
        return o.AddConfigured<ParticleSystem>(
            [](ParticleSystem& p)
            {
                // Together with the disabled emission below, this leaves Emit as the source of
                // particles, so a test knows how many are alive.
                p.Main.PlayOnAwake = false;
                p.Main.StartSpeedMin = p.Main.StartSpeedMax = 0.0f;
                p.Main.StartSizeMin = p.Main.StartSizeMax = 2.0f;
                p.Main.StartColor = Color(1, 0, 0, 1);
                p.Main.Space = ParticleSystem::SimulationSpace::World;
                p.Emission.Enabled = false;
            });
    }

    // The default size covers 20 by 20 pixels, so a quad at the origin covers the centre pixel
    // that Centre() reads. The reference returned lets a test change the renderer after it was
    // made.
    SpriteRenderer& Quad(const char* name, Vec3 at, Color color, int layer, int order, Vec2 size = {2, 2})
    {
        GameObject& o = scene().CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& s = o.AddComponent<SpriteRenderer>();
        s.Size = size;
        s.Color = color;
        s.SortingLayer = layer;
        s.SortingOrder = order;
        return s;
    }
    Color Centre() { return probe.At(160, 90); }
};

TEST_F(RenderPassTest, CameraMapsWorldToScreenAndBack)
{
    cam->GetTransform().SetPosition({5.0f, -2.0f, -10.0f});
    struct Case
    {
        Vec3 world;
        Vec2 screen;
    };
    // Measured from the camera at (5, -2): one unit right is 10 pixels, so 170; nine units up is
    // 90 pixels, so 180, with y growing upwards; 16 left and 9 down is the corner (0, 0).
    const Case cases[] = {
        {{5, -2, 0}, {160, 90}}, {{6, -2, 0}, {170, 90}}, {{5, 7, 0}, {160, 180}}, {{-11, -11, 0}, {0, 0}}};
    for (const Case& c : cases)
    {
        const Vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        // The z given here is the distance from the camera, which stands at z = -10, so 10 leads
        // back to the plane z = 0.
        const Vec3 back = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10.0f});
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, 0.0f, 1e-3f);
    }
    // In a square window the view is letterboxed: screen points map through the bars.
    engine.GetInput().SetScreenSize(320, 320);
    // A view 320 wide is 180 high at 16:9, which leaves bars of 70 pixels above and below. The
    // view's top edge is then at 70 + 180 = 250, which is also 160 + 90.
    const Vec3 s = cam->WorldToScreenPoint({5, -2, 0});
    EXPECT_NEAR(s.x, 160.0f, 1e-3f);
    EXPECT_NEAR(s.y, 160.0f, 1e-3f);
    EXPECT_NEAR(cam->WorldToScreenPoint({5, 7, 0}).y, 160.0f + 90.0f, 1e-3f);
    EXPECT_EQ(Camera::Main(), cam);
}

TEST_F(RenderPassTest, DrawsByLayerThenOrderThenDepthThenCreation)
{
    // The quads lie on top of each other and stay in the scene from one stage to the next, so the
    // colour at the centre is that of the quad painted last.
    const Color a(1, 0, 0, 1), b(0, 1, 0, 1), c(0, 0, 1, 1), d(1, 1, 0, 1);
    // Order alone would put the other quad on top, 100 against -100, so red at the centre shows
    // that the layer is compared first.
    Quad("high layer, low order", {0, 0, 0}, a, SortingLayers::kForeground, -100);
    Quad("low layer, high order", {0, 0, 0}, b, SortingLayers::kBackground, 100);
    Frames(1);
    pass.Render(engine, r);
    EXPECT_TRUE(PixelProbe::Near(Centre(), a));

    Quad("same layer, higher order", {0, 0, 0}, c, SortingLayers::kForeground, 5);
    Frames(1);
    pass.Render(engine, r);
    EXPECT_TRUE(PixelProbe::Near(Centre(), c));

    Quad("same order, nearer", {0, 0, -1}, d, SortingLayers::kForeground, 5);
    // Made after the nearer quad, so if creation were compared before depth this one would cover
    // it.
    Quad("same order, farther, made later", {0, 0, 1}, b, SortingLayers::kForeground, 5);
    Frames(1);
    pass.Render(engine, r);
    EXPECT_TRUE(PixelProbe::Near(Centre(), d));

    // Ties with the nearer quad in layer, order and depth, which leaves creation to decide: the
    // later one is on top.
    Quad("same order and depth, made last", {0, 0, -1}, a, SortingLayers::kForeground, 5);
    Frames(1);
    pass.Render(engine, r);
    EXPECT_TRUE(PixelProbe::Near(Centre(), a));
}

TEST_F(RenderPassTest, SkipsWhatIsOffViewSwitchedOffOrNotInTheEngine)
{
    Quad("in view", {0, 0, 0}, Color(1, 0, 0, 1), SortingLayers::kDefault, 0);
    // 40 units are 400 pixels to the right of the centre, far past the edge at 160.
    Quad("far right", {40, 0, 0}, Color(1, 0, 0, 1), SortingLayers::kDefault, 0);
    // This quad and the disabled one would fall inside the view beside the first, so drawing
    // either would raise both the count of renderers and the count of red pixels.
    SpriteRenderer& off = Quad("switched off", {2, 0, 0}, Color(1, 0, 0, 1), SortingLayers::kDefault, 0);
    off.GetGameObject().SetActive(false);
    SpriteRenderer& disabled = Quad("disabled", {4, 0, 0}, Color(1, 0, 0, 1), SortingLayers::kDefault, 0);
    disabled.SetEnabled(false);
    // A second engine alive at the same time, with a sprite at the origin of its own scene. The
    // pass must draw from the engine it is given, not from whatever renderers exist.
    Engine other(Config());
    GameObject& foreign = other.ActiveScene().CreateObject("other engine");
    foreign.AddComponent<SpriteRenderer>().Size = {2, 2};
    Frames(1);
    pass.Render(engine, r);
    EXPECT_EQ(pass.RenderersDrawn(), 1);
    EXPECT_EQ(probe.Count({0, 0, 320, 180}, PixelProbe::Is({1, 0, 0})), 20 * 20);
}

TEST_F(RenderPassTest, LetterboxesTheViewWithBlackBars)
{
    SoftwareRenderer square(200, 200);
    PixelProbe sp{square};
    Frames(1);
    pass.Render(engine, square);
    // 200 / (16 / 9) is 112.5, and the view is expected to take 113 whole pixels, which leaves 87
    // for the two bars.
    const Rect view = Letterbox(200, 200, 16.0f / 9.0f);
    EXPECT_EQ(view.height, 113.0f);
    EXPECT_EQ(sp.Count({0, 0, 200, view.y}, PixelProbe::Is(Color::Black())), 200 * static_cast<int>(view.y));
    EXPECT_EQ(sp.Count({0, view.YMax(), 200, 200 - view.YMax()}, PixelProbe::Is(Color::Black())),
              200 * static_cast<int>(200 - view.YMax()));
    EXPECT_EQ(sp.Count(view, PixelProbe::Is(cam->BackgroundColor)), 200 * 113);
}

TEST_F(RenderPassTest, PropertyBlockFlashesTheRenderer)
{
    SpriteRenderer& s = Quad("flashing", {0, 0, 0}, Color(1, 0, 0, 1), SortingLayers::kDefault, 0);
    s.FillColor = Color(0, 0, 1, 1);
    MaterialPropertyBlock flash;
    // At phase 1 the fill colour replaces the sprite's own colour completely, so red turns to pure
    // blue.
    flash.SetFloat("_FillPhase", 1.0f);
    s.SetPropertyBlock(flash);
    Frames(1);
    pass.Render(engine, r);
    EXPECT_TRUE(PixelProbe::Near(Centre(), {0, 0, 1}));
    // An empty block takes the override back. No step runs before the next Render, so the block
    // has to be read at drawing time.
    s.SetPropertyBlock(MaterialPropertyBlock{});
    pass.Render(engine, r);
    EXPECT_TRUE(PixelProbe::Near(Centre(), {1, 0, 0}));
}
TEST_F(RenderPassTest, ParticlesAreDrawnWhereTheyLiveAndStreakWithTheirMotion)
{
    GameObject& o = scene().CreateObject("Sparks");
    auto& system = StillRedParticles(o);
    auto& renderer = o.AddComponent<ParticleRenderer>();
    Frames(1);
    pass.Render(engine, r);
    EXPECT_TRUE(PixelProbe::Near(Centre(), cam->BackgroundColor)) << "nothing alive, nothing drawn";
    system.Emit(5);
    pass.Render(engine, r);
    // The limits are loose because the soft rim blends into the background, and the faintest rim
    // pixels need not count.
    auto reddish = [](const Color& c) { return c.r > 0.5f && c.g < 0.3f; };
    const int dot = probe.Count({0, 0, 320, 180}, reddish);
    // A full disc 20 pixels across has about 314 pixels; the bound leaves room for the rim.
    EXPECT_GT(dot, 150); // a 20-pixel disc, soft at its rim
    // The same count in the 20 by 20 square around the centre as on the whole screen means no red
    // lies anywhere else.
    EXPECT_EQ(probe.Count({150, 80, 20, 20}, reddish), dot) << "at the emitter";

    // Moving right, a streaking particle is wider than it is tall.
    system.Clear();
    system.Main.StartSpeedMin = system.Main.StartSpeedMax = 20.0f;
    system.Shape.Angle = 0.0f;
    system.Emit(1);
    renderer.StretchWithVelocity = true;
    renderer.VelocityScale = 0.2f;
    pass.Render(engine, r);
    // Counts the columns, then the rows, that hold at least one red pixel. Each comparison adds 0
    // or 1, so the sums measure extent and not area.
    int wide = 0, tall = 0;
    for (int x = 0; x < 320; ++x)
        wide += probe.Count({static_cast<float>(x), 0, 1, 180}, reddish) > 0;
    for (int y = 0; y < 180; ++y)
        tall += probe.Count({0, static_cast<float>(y), 320, 1}, reddish) > 0;
    EXPECT_GT(wide, 2 * tall);
}
TEST_F(RenderPassTest, FlashParticlesFadeWhenThePlayerReducesFlashes)
{
    GameObject& o = scene().CreateObject("Explosion");
    auto& system = StillRedParticles(o);
    auto& renderer = o.AddComponent<ParticleRenderer>();
    Frames(1);
    system.Emit(1); // one: stacked faint sparks would add up to a bright one
    auto reddish = [](const Color& c) { return c.r > 0.5f && c.g < 0.3f; };
    // These settings are shared by the whole process, so the switch has to be turned back before
    // the test ends. The checks in between are EXPECTs, which do not leave the function early.
    auto& settings = PlayerSettings::Current();
    settings.reduceFlashes = true;
    pass.Render(engine, r);
    EXPECT_GT(probe.Count({0, 0, 320, 180}, reddish), 100) << "sparks that are not a flash stay";
    renderer.Flash = true;
    pass.Render(engine, r);
    // Kept in a variable so that the setting can be restored before it is judged. A quarter of
    // full red over the background's 0.125 comes to about 0.34, under the 0.5 that counts as
    // reddish.
    const int dimmed = probe.Count({0, 0, 320, 180}, reddish);
    settings.reduceFlashes = false;
    pass.Render(engine, r);
    EXPECT_GT(probe.Count({0, 0, 320, 180}, reddish), 100);
    EXPECT_EQ(dimmed, 0) << "a quarter of the red over the dark sky is no longer bright red";
}

// Between two game steps: what moved is drawn part of the way along, what jumped or came back
// is drawn where it is, and the step as it is stays the step's own picture.
class BetweenStepsTest : public RenderPassTest
{
protected:
    // Middle of the red pixels along the centre row, in pixels (-1: none).
    float RedX()
    {
        float sum = 0.0f;
        int n = 0;
        for (int x = 0; x < 320; ++x)
            if (const Color c = probe.At(x, 90); c.r > 0.5f && c.g < 0.3f)
            {
                // The half takes the pixel's middle: a box covering pixels 150 to 169 averages
                // exactly 160.
                sum += static_cast<float>(x) + 0.5f;
                ++n;
            }
        // An average of pixel middles is at least 0.5, so -1 cannot be mistaken for a position.
        return n ? sum / static_cast<float>(n) : -1.0f;
    }
    void Step()
    {
        // The step runs first, so that CatchStep records where it left things. RenderBetween then
        // mixes the last two records.
        Frames(1);
        pass.CatchStep(engine);
    }
    float DrawnAt(float alpha)
    {
        // Alpha 0 shows the step before the last and 1 the last one. The check fails the test if
        // the pass declines to draw, since RedX would then read an older picture.
        EXPECT_TRUE(pass.RenderBetween(engine, r, alpha, 1.0f / 60.0f));
        return RedX();
    }
};

TEST_F(BetweenStepsTest, AMovingObjectAndTheCameraAreDrawnPartWayAlong)
{
    SpriteRenderer& box = Quad("Box", {0, 0, 0}, Color(1, 0, 0, 1), 0, 0);
    Step();
    box.GetTransform().SetPosition({4, 0, 0}); // 40 pixels to the right
    Step();
    EXPECT_NEAR(DrawnAt(0.0f), 160.0f, 0.6f);
    EXPECT_NEAR(DrawnAt(0.5f), 180.0f, 0.6f);
    EXPECT_NEAR(DrawnAt(1.0f), 200.0f, 0.6f);
    pass.Render(engine, r);
    EXPECT_NEAR(RedX(), 200.0f, 0.6f) << "the step as it is";

    // The camera follows the box two units on: at half way the box is seen half of that short.
    cam->GetTransform().SetPosition({2, 0, -10});
    Step();
    // The camera is drawn at x = 1, half way to 2, and the box has stood at 4 through both steps.
    // It is seen 3 units right of the centre, at 160 + 30 = 190.
    EXPECT_NEAR(DrawnAt(0.5f), 190.0f, 0.6f);
    // Standing still, everything settles where it is.
    Step();
    // Both records now agree, so alpha makes no difference: the box at 4 seen from the camera at 2
    // is 20 pixels right of the centre.
    EXPECT_NEAR(DrawnAt(0.25f), 180.0f, 0.6f);
}

TEST_F(BetweenStepsTest, WhatJumpsComesBackOrIsNewIsDrawnWhereItIs)
{
    struct Case
    {
        const char* what;
        // Runs after the box's first step was caught and before the second, so the old place is on
        // record when the change happens.
        std::function<void(GameObject&)> between; // done to the box between the two steps
    };
    const Case cases[] = {
        {"a jump farther than a step goes",
         [](GameObject& o) {
             o.GetTransform().SetPosition({10, 0, 0});
         }},
        {"switched off and on again (a pooled copy reused)",
         [](GameObject& o)
         {
             o.SetActive(false);
             o.GetTransform().SetPosition({1, 0, 0});
             o.SetActive(true);
         }},
    };
    for (const Case& c : cases)
    {
        GameObject& o = Quad("Box", {-4, 0, 0}, Color(1, 0, 0, 1), 0, 0).GetGameObject();
        Step();
        c.between(o);
        // The expected pixel follows from the new place: 260 for the jump to 10, 170 for the
        // reused copy at 1. Blending from the old place at -4 would show 120 at alpha 0.
        const float at = 160.0f + o.GetTransform().Position().x * 10.0f;
        Step();
        EXPECT_NEAR(DrawnAt(0.0f), at, 0.6f) << c.what;
        EXPECT_NEAR(DrawnAt(0.5f), at, 0.6f) << c.what;
        // RedX averages all the red on the row, so a box left over from this case would pull the
        // next reading aside. The frame after Destroy lets the removal take effect.
        scene().Destroy(o);
        Frames(1);
    }

    // Made after the last step was caught: not drawn between steps until a step has seen it.
    Quad("Late", {0, 0, 0}, Color(1, 0, 0, 1), 0, 0);
    // DrawnAt also requires that a picture was drawn, so -1 means the rest appeared without this
    // box.
    EXPECT_EQ(DrawnAt(0.5f), -1.0f);
    Step();
    EXPECT_NEAR(DrawnAt(0.5f), 160.0f, 0.6f);
}

TEST_F(BetweenStepsTest, NothingIsDrawnBeforeAStepIsCaughtOrForAnotherCamera)
{
    Quad("Box", {0, 0, 0}, Color(1, 0, 0, 1), 0, 0);
    Frames(1);
    // A step has run but was not caught, so there is nothing to draw between and the call must
    // report false.
    EXPECT_FALSE(pass.RenderBetween(engine, r, 0.5f, 0.0f));
    pass.CatchStep(engine);
    EXPECT_TRUE(pass.RenderBetween(engine, r, 0.5f, 0.0f));
    // The scene's camera changed after the catch (a scene was loaded): wait for a step.
    cam->GetGameObject().SetActive(false);
    GameObject& other = scene().CreateObject("OtherCamera");
    other.SetTag("MainCamera");
    other.AddComponent<Camera>();
    EXPECT_FALSE(pass.RenderBetween(engine, r, 0.5f, 0.0f));
}

TEST_F(BetweenStepsTest, FreeParticlesAreDrawnBehindByTheirOwnMotion)
{
    GameObject& o = scene().CreateObject("Sparks");
    auto& system = StillRedParticles(o);
    o.AddComponent<ParticleRenderer>();
    Step();
    system.Emit(1);
    // Speed up the particle by hand: 30 units a second is one unit a step of 1/30 s.
    ASSERT_EQ(system.Particles().size(), 1u);
    // Particles() gives read access, so the test casts its way in. The size check above has to be
    // an ASSERT because indexing an empty list would be invalid.
    const_cast<Particle&>(system.Particles()[0]).Velocity = {30, 0, 0};
    Step();
    const float now = DrawnAt(1.0f);
    // Without a visible particle RedX gives -1, and the comparison below would mean nothing.
    ASSERT_GT(now, 0.0f);
    // At alpha 0.5 half a step is still to come: 30 * (1/30) * 0.5 is half a unit, or 5 pixels.
    // The reading at alpha 1 serves as the reference, so the test need not know where the particle
    // got to.
    EXPECT_NEAR(DrawnAt(0.5f), now - 5.0f, 0.6f) << "half a unit behind";
}
} // namespace
