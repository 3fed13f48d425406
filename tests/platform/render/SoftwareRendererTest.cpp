// The software rasteriser and the geometry every renderer shares, checked on real pixels.
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

using namespace gm;

namespace
{
const Color kBack = Color::Hex(0x102030);
const Color kInk = Color::Hex(0xff8000);

class SoftwareRendererTest : public ::testing::Test
{
protected:
    SoftwareRenderer r{200, 120};
    PixelProbe probe{r};
    void SetUp() override { r.BeginFrame(kBack); }
};

TEST_F(SoftwareRendererTest, FillRectCoversExactlyItsPixelsAndRespectsTheClip)
{
    r.FillRect({10, 20, 30, 40}, kInk);
    EXPECT_EQ(probe.Count({0, 0, 200, 120}, PixelProbe::Is(kInk)), 30 * 40);
    EXPECT_TRUE(PixelProbe::Near(probe.At(10, 20), kInk));
    EXPECT_TRUE(PixelProbe::Near(probe.At(39, 59), kInk));
    EXPECT_TRUE(PixelProbe::Near(probe.At(40, 60), kBack));
    EXPECT_TRUE(PixelProbe::Near(probe.At(9, 19), kBack));

    r.BeginFrame(kBack);
    const Rect clip{0, 0, 20, 120};
    r.SetClip(&clip);
    r.FillRect({10, 20, 30, 40}, kInk);
    EXPECT_EQ(probe.Count({0, 0, 200, 120}, PixelProbe::Is(kInk)), 10 * 40);
}

TEST_F(SoftwareRendererTest, TranslucentQuadBlendsOnceAcrossItsSharedDiagonal)
{
    // Both triangles of a quad meet on its diagonal; a pixel drawn twice there would be darker.
    r.FillRect({0, 0, 100, 100}, Color(1, 1, 1, 0.5f));
    const Color expected = Color::Lerp(kBack, Color::White(), 0.5f);
    EXPECT_EQ(probe.Count({0, 0, 100, 100}, PixelProbe::Is(expected, 0.01f)), 100 * 100);
}

TEST_F(SoftwareRendererTest, RotatedSpriteCoversItsAreaAroundThePivot)
{
    SpriteDraw s;
    s.position = {100, 60};
    s.size = {40, 20};
    s.rotation = glm::pi<float>() / 2.0f; // now 20 wide, 40 tall
    s.tint = kInk;
    r.DrawSprite(s);
    EXPECT_EQ(probe.Count({0, 0, 200, 120}, PixelProbe::Is(kInk)), 800);
    EXPECT_EQ(probe.Count({90, 40, 20, 40}, PixelProbe::Is(kInk)), 800);
}

TEST_F(SoftwareRendererTest, TexturedSpriteIsTintedAndItsTransparentTexelsLeaveTheBackground)
{
    Image img(2, 1);
    img.At(0, 0) = Color::White().ToRgba8();
    img.At(1, 0) = 0; // transparent
    const Texture& tex = Textures::Add("test/half", std::move(img));
    SpriteDraw s;
    s.texture = &tex;
    s.position = {50, 50};
    s.size = {40, 40};
    s.tint = Color(0.0f, 1.0f, 0.0f, 1.0f);
    r.DrawSprite(s);
    EXPECT_EQ(probe.Count({30, 30, 20, 40}, PixelProbe::Is({0, 1, 0})), 800); // left half: the tint
    EXPECT_EQ(probe.Count({50, 30, 20, 40}, PixelProbe::Is(kBack)), 800);     // right half: untouched
}

TEST_F(SoftwareRendererTest, FillPhaseAndHueChangeTheColourAsTheShaderWould)
{
    struct Case
    {
        const char* name;
        MaterialEffects fx;
        Color expected;
    };
    const Color red(1, 0, 0, 1);
    const Case cases[] = {
        {"no effect", {}, red},
        {"half fill to white", {0.5f, Color::White(), Vec3(0.0f)}, Color(1, 0.5f, 0.5f)},
        {"full fill to blue", {1.0f, Color(0, 0, 1, 1), Vec3(0.0f)}, Color(0, 0, 1)},
        {"no saturation", {0.0f, Color::White(), Vec3(0, -1, 0)}, Color(0.213f, 0.213f, 0.213f)},
        {"brighter", {0.0f, Color::White(), Vec3(0, 0, 0.5f)}, Color(1, 0.5f, 0.5f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        r.BeginFrame(kBack);
        SpriteDraw s;
        s.position = {50, 50};
        s.size = {10, 10};
        s.tint = red;
        s.effects = c.fx;
        r.DrawSprite(s);
        EXPECT_TRUE(PixelProbe::Near(probe.At(50, 50), c.expected, 0.02f));
    }
    // A hue turn by a third of the circle takes pure red most of the way to green.
    r.BeginFrame(kBack);
    SpriteDraw s;
    s.position = {50, 50};
    s.size = {10, 10};
    s.tint = red;
    s.effects.hue = {1.0f / 3.0f, 0.0f, 0.0f};
    r.DrawSprite(s);
    const Color turned = probe.At(50, 50);
    EXPECT_GT(turned.g, turned.r);
    EXPECT_GT(turned.g, turned.b);
}

TEST_F(SoftwareRendererTest, LineRunsBetweenItsEndsAtItsWidth)
{
    r.DrawLine({20, 60}, {180, 60}, 10, kInk, kInk);
    EXPECT_EQ(probe.Count({0, 0, 200, 120}, PixelProbe::Is(kInk)), 160 * 10);
    EXPECT_EQ(probe.Count({20, 55, 160, 10}, PixelProbe::Is(kInk)), 160 * 10);
}

// Fills cover their share of the rectangle, on the side they grow from.
TEST_F(SoftwareRendererTest, FilledImagesCoverTheirAmountFromTheirOrigin)
{
    struct Case
    {
        const char* name;
        FillMethod fill;
        float amount;
        int origin;
        bool clockwise;
        Rect covered; // where every pixel must be ink
    };
    const Rect box{40, 10, 100, 100};
    const Case cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0.3f, 0, true, {40, 10, 30, 100}},
        {"horizontal from right", FillMethod::Horizontal, 0.3f, 1, true, {110, 10, 30, 100}},
        {"vertical from bottom", FillMethod::Vertical, 0.6f, 0, true, {40, 10, 100, 60}},
        {"vertical from top", FillMethod::Vertical, 0.6f, 1, true, {40, 50, 100, 60}},
        {"radial quarter from top, clockwise", FillMethod::Radial360, 0.25f, 2, true, {90, 60, 50, 50}},
        {"radial quarter from top, counter-clockwise",
         FillMethod::Radial360,
         0.25f,
         2,
         false,
         {40, 60, 50, 50}},
        {"radial quarter from bottom, clockwise", FillMethod::Radial360, 0.25f, 0, true, {40, 10, 50, 50}},
        {"radial half from right, clockwise", FillMethod::Radial360, 0.5f, 1, true, {40, 10, 100, 50}},
        {"radial full", FillMethod::Radial360, 1.0f, 0, true, box},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        r.BeginFrame(kBack);
        ImageDraw d;
        d.rect = box;
        d.tint = kInk;
        d.fill = c.fill;
        d.amount = c.amount;
        d.origin = c.origin;
        d.clockwise = c.clockwise;
        r.DrawImage(d);
        const int inked = probe.Count({0, 0, 200, 120}, PixelProbe::Is(kInk));
        EXPECT_EQ(inked, probe.Area(c.covered));
        EXPECT_EQ(probe.Count(c.covered, PixelProbe::Is(kInk)), probe.Area(c.covered));
    }
}

TEST_F(SoftwareRendererTest, RadialFillCoversItsAmountOfTheRectangle)
{
    // On a square, a sweep ending on a corner or an edge middle covers exactly its share.
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f})
    {
        SCOPED_TRACE(amount);
        r.BeginFrame(kBack);
        ImageDraw d;
        d.rect = {50, 10, 100, 100};
        d.tint = kInk;
        d.fill = FillMethod::Radial360;
        d.amount = amount;
        d.origin = 1;
        r.DrawImage(d);
        const float share =
            static_cast<float>(probe.Count({0, 0, 200, 120}, PixelProbe::Is(kInk))) / 10000.0f;
        EXPECT_NEAR(share, amount, 0.006f);
    }
}

TEST_F(SoftwareRendererTest, NineSliceKeepsItsMarginsWhileTheMiddleStretches)
{
    Image img(8, 8, Color(0, 0, 1, 1).ToRgba8());
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            img.At(x, y) = Color(1, 0, 0, 1).ToRgba8();
    const Texture& tex = Textures::Add("test/slice", std::move(img));
    ImageDraw d;
    d.rect = {20, 20, 100, 60};
    d.texture = &tex;
    d.border = {2, 2, 2, 2};
    d.borderScale = 3.0f; // margins of 6 pixels
    d.textureSize = {8, 8};
    r.DrawImage(d);
    EXPECT_EQ(probe.Count({20, 20, 100, 60}, PixelProbe::Is({1, 0, 0})), (100 - 12) * (60 - 12));
    EXPECT_EQ(probe.Count({20, 20, 100, 60}, PixelProbe::Is({0, 0, 1})), 100 * 60 - (100 - 12) * (60 - 12));
}

TEST(Letterbox, KeepsSixteenByNineInAnyWindow)
{
    struct Case
    {
        float w, h;
        Rect expected;
    };
    const Case cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},
        {1000, 1000, {0, 218, 1000, 563}},
        {2400, 1080, {240, 0, 1920, 1080}},
        {0, 100, {0, 0, 0, 100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const Rect got = Letterbox(c.w, c.h, 16.0f / 9.0f);
        EXPECT_EQ(got, c.expected);
    }
}
} // namespace
