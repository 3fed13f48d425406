// The software rasteriser and the geometry every renderer shares, checked on real pixels.
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "support/PixelProbe.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace gm;

namespace
{
// The fixture tests draw into a 200 by 120 target and then count or sample its pixels through a
// probe on the same renderer. SetUp clears to the ground colour, and a test that draws several
// cases clears again before each one so that no ink carries over. Expected colours are worked out
// beside the draw, mostly with Color::Lerp, and expected counts from the geometry. The worker test
// compares whole frames instead, and Letterbox is checked as plain arithmetic without a renderer.
const Color kBack = Color::Hex(0x102030);
const Color kInk = Color::Hex(0xff8000);

class SoftwareRendererTest : public ::testing::Test
{
protected:
    SoftwareRenderer r{200, 120};
    // Built from r, so it must stay declared below it: members are initialised in declaration
    // order.
    PixelProbe probe{r};
    void SetUp() override { r.BeginFrame(kBack); }
};

TEST_F(SoftwareRendererTest, FillRectCoversExactlyItsPixelsAndRespectsTheClip)
{
    // A Rect is x, y, width and height with its far edges left out: columns 10 to 39 and rows 20
    // to 59 are inked, so (39, 59) is the last pixel and (40, 60) is ground again.
    r.FillRect({10, 20, 30, 40}, kInk);
    EXPECT_EQ(probe.Count({0, 0, 200, 120}, PixelProbe::Is(kInk)), 30 * 40);
    EXPECT_TRUE(PixelProbe::Near(probe.At(10, 20), kInk));
    EXPECT_TRUE(PixelProbe::Near(probe.At(39, 59), kInk));
    EXPECT_TRUE(PixelProbe::Near(probe.At(40, 60), kBack));
    EXPECT_TRUE(PixelProbe::Near(probe.At(9, 19), kBack));

    // Clears the first 1200 inked pixels, which the next count would otherwise include.
    r.BeginFrame(kBack);
    // Columns 0 to 19 stay open, so of the rectangle's 30 columns only 10 to 19 are drawn: 10 × 40
    // pixels.
    const Rect clip{0, 0, 20, 120};
    r.SetClip(&clip);
    r.FillRect({10, 20, 30, 40}, kInk);
    EXPECT_EQ(probe.Count({0, 0, 200, 120}, PixelProbe::Is(kInk)), 10 * 40);
}

TEST_F(SoftwareRendererTest, TranslucentQuadBlendsOnceAcrossItsSharedDiagonal)
{
    // Both triangles of a quad meet on its diagonal; a pixel drawn twice there would be darker.
    r.FillRect({0, 0, 100, 100}, Color(1, 1, 1, 0.5f));
    // The ground's red of 16 rises to about 136 of 255 after one blend; a second would take it to
    // about 195, far beyond the 0.01 tolerance.
    const Color expected = Color::Lerp(kBack, Color::White(), 0.5f);
    EXPECT_EQ(probe.Count({0, 0, 100, 100}, PixelProbe::Is(expected, 0.01f)), 100 * 100);
}

TEST_F(SoftwareRendererTest, TranslucentFanOfThinTrianglesBlendsEveryPixelOnce)
{
    // Slivers at every angle, on sub-pixel corners: a pixel left out or drawn twice by any
    // of their shared edges shows as background or as a darker blend.
    const Rect box{20.25f, 10.1f, 160.35f, 100.8f};
    const Vec2 centre{100.3f, 60.7f};
    std::vector<Vec2> rim;
    const Vec2 corners[4] = {
        {box.x, box.y}, {box.XMax(), box.y}, {box.XMax(), box.YMax()}, {box.x, box.YMax()}};
    // Each side gives 37 points starting at its own corner. The fraction stops at 36/37, so the
    // next corner is added once, by the side that starts there, and the rim holds 148 distinct
    // points.
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 37; ++i)
            rim.push_back(glm::mix(corners[side], corners[(side + 1) % 4], static_cast<float>(i) / 37.0f));
    const Color half(1, 1, 1, 0.5f);
    // The centre is vertex 0, which puts rim point i at vertex i + 1.
    std::vector<Vertex> vertices{{centre, {0, 0}, half}};
    std::vector<uint32_t> indices;
    for (std::size_t i = 0; i < rim.size(); ++i)
    {
        vertices.push_back({rim[i], {0, 0}, half});
        // Alternate windings: both must fill alike.
        const auto p = static_cast<uint32_t>(1 + i), q = static_cast<uint32_t>(1 + (i + 1) % rim.size());
        indices.push_back(0);
        indices.push_back(i % 2 ? p : q);
        indices.push_back(i % 2 ? q : p);
    }
    r.DrawTriangles(nullptr, vertices, indices);
    const Color once = Color::Lerp(kBack, Color::White(), 0.5f);
    // The box's edges cut through pixels, so the expected number comes from the probe and not from
    // width times height.
    EXPECT_EQ(probe.Count(box, PixelProbe::Is(once, 0.01f)), probe.Area(box));
    // Everything outside the box must still be ground, which catches spill that the first count
    // cannot see.
    EXPECT_EQ(probe.Count({0, 0, 200, 120}, PixelProbe::Is(kBack, 0.001f)), 200 * 120 - probe.Area(box));
}

// Each texel of a texture blown up to whole blocks lands on its own block, opaque texels
// cover, clear ones leave the ground and translucent ones blend, whether or not a tint
// scales them and whichever way the sprite is turned.
TEST_F(SoftwareRendererTest, TexelsLandOnTheirBlocksAndBlendByTheirAlpha)
{
    // The clear texel carries full green, so its colour would show if zero alpha did not keep it
    // out.
    const Color texel[4] = {Color(1, 0, 0, 1), Color(0, 1, 0, 0), Color(0, 0, 1, 1), Color(1, 1, 1, 0.4f)};
    Image img(2, 2);
    // Texels run along the top row first: 0 and 1 are the top pair, 2 and 3 the bottom pair.
    for (int i = 0; i < 4; ++i)
        img.At(i % 2, i / 2) = texel[i].ToRgba8();
    // The sprites below keep a pointer to this texture, so it has to outlive their draws.
    const Texture& tex = Textures::Add("test/blocks", std::move(img));
    struct Case
    {
        const char* name;
        Color tint;
        int quarterTurns;
    };
    const Case cases[] = {
        {"full strength", Color::White(), 0},
        {"tinted and faded", Color(0.5f, 0.8f, 1.0f, 0.7f), 0},
        {"full strength, turned a quarter", Color::White(), 1},
        {"tinted, turned half", Color(0.5f, 0.8f, 1.0f, 0.7f), 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        r.BeginFrame(kBack);
        SpriteDraw s;
        s.texture = &tex;
        s.position = {100, 60};
        s.size = {80, 80};
        s.rotation = glm::half_pi<float>() * static_cast<float>(c.quarterTurns);
        s.tint = c.tint;
        r.DrawSprite(s);
        for (int i = 0; i < 4; ++i)
        {
            // Texel (i % 2, i / 2) from the top-left, before the turn, in sprite-local units.
            Vec2 local(i % 2 ? 20.0f : -20.0f, i / 2 ? -20.0f : 20.0f);
            // Each pass turns the offset a quarter counter-clockwise in whole numbers, free of
            // rounding: texel 0 goes from (-20, 20), top left, to (-20, -20), bottom left.
            for (int turn = 0; turn < c.quarterTurns; ++turn)
                local = {-local.y, local.x};
            // A texel covers 40 by 40 pixels. The checked block is one pixel smaller on each side,
            // so the borders between texels are left out: unturned, texel 0 spans columns 60 to 99
            // and is checked from 61 to 98.
            const Rect block{100 + local.x - 19, 60 + local.y - 19, 38, 38};
            const Color src = texel[i] * c.tint;
            // Alpha serves only as the blend weight, so the colour goes in opaque. The white texel
            // at 0.4 under the 0.7 tint has a weight of 0.28.
            const Color expected = Color::Lerp(kBack, src.WithAlpha(1), src.a);
            EXPECT_EQ(probe.Count(block, PixelProbe::Is(expected, 0.01f)), probe.Area(block))
                << "texel " << i;
        }
    }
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
    // The turned sprite spans columns 90 to 109 and rows 40 to 79. Finding the same 800 here as on
    // the whole target shows that no ink lies elsewhere.
    EXPECT_EQ(probe.Count({90, 40, 20, 40}, PixelProbe::Is(kInk)), 800);
}

TEST_F(SoftwareRendererTest, TexturedSpriteIsTintedAndItsTransparentTexelsLeaveTheBackground)
{
    // Two texels over 40 pixels give 20 columns each, meeting at the sprite's centre, x = 50.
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
    // The effects list the fill's strength, the fill colour, then shifts of hue, saturation and
    // brightness. Half a fill takes red halfway to white, (1, 0.5, 0.5). Brightness adds 0.5 to
    // each channel and red stops at 1, which gives the same colour. Without saturation, red
    // becomes grey at its luminance weight, 0.213.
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
    // Only the order of the channels is checked, because the turned colour is not pure green.
    EXPECT_GT(turned.g, turned.r);
    EXPECT_GT(turned.g, turned.b);
}

TEST_F(SoftwareRendererTest, LineRunsBetweenItsEndsAtItsWidth)
{
    // The width is centred on the line, so rows 55 to 64 are inked, and the ends add nothing
    // beyond x = 20 and x = 180.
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
        // What the number means depends on the method: 0 is left and 1 right for horizontal, 0
        // bottom and 1 top for vertical, and 0 bottom, 1 right and 2 top for radial.
        int origin;
        bool clockwise;
        Rect covered; // where every pixel must be ink
    };
    const Rect box{40, 10, 100, 100};
    // With y growing upward, 0.3 from the right starts at 40 + 70 = 110. A clockwise quarter from
    // the top fills the upper right square, and a clockwise half from the right sweeps down and
    // round to the left, filling the lower half.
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
        // The total alone would accept ink in the wrong place. Together with the count inside the
        // covered part, it proves that the ink fills that part and nothing else.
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
        // An eighth of a turn from the right ends on a corner and covers a triangle of 50 × 50 / 2
        // = 1250 pixels, 0.125 of the square. The tolerance is 60 pixels, room for the 50 that lie
        // along such a diagonal.
        EXPECT_NEAR(share, amount, 0.006f);
    }
}

TEST_F(SoftwareRendererTest, NineSliceKeepsItsMarginsWhileTheMiddleStretches)
{
    Image img(8, 8, Color(0, 0, 1, 1).ToRgba8());
    // The middle 4 by 4 texels turn red and leave a blue rim two texels wide, the same width as
    // the border set below.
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
    // The middle is 88 × 48 = 4224 pixels, which leaves 1776 for the rim. Stretched without
    // margins, the red would cover only 50 × 30.
    EXPECT_EQ(probe.Count({20, 20, 100, 60}, PixelProbe::Is({1, 0, 0})), (100 - 12) * (60 - 12));
    EXPECT_EQ(probe.Count({20, 20, 100, 60}, PixelProbe::Is({0, 0, 1})), 100 * 60 - (100 - 12) * (60 - 12));
}

// Shared among threads by bands of rows, a frame comes out the same to the bit: every draw
// reaches every band it touches, clipped as it was when drawn, in the order it was drawn.
TEST(SoftwareRendererWorkers, DrawTheSamePictureAsOneThread)
{
    Image img(3, 2);
    const uint32_t texels[6] = {0xFF2040FFu, 0x00000000u, 0x80FFFFFFu, 0xFF00FF00u, 0x40FF0000u, 0xFFFFFFFFu};
    std::copy(std::begin(texels), std::end(texels), img.pixels.begin());
    const Texture& tex = Textures::Add("test/workers", std::move(img));
    auto draw = [&](SoftwareRenderer& r, bool split = false)
    {
        r.BeginFrame(kBack);
        const Rect clip{30.5f, 20.0f, 250.0f, 150.0f};
        for (int i = 0; i < 60; ++i)
        {
            if (i == 20)
                r.SetClip(&clip);
            if (i == 45)
                r.SetClip(nullptr);
            const float f = static_cast<float>(i);
            SpriteDraw s;
            s.texture = i % 4 == 3 ? nullptr : &tex;
            s.position = {std::fmod(f * 37.3f, 320.0f), std::fmod(f * 23.9f, 220.0f)};
            s.size = {20.0f + std::fmod(f * 13.7f, 90.0f), 15.0f + std::fmod(f * 7.1f, 120.0f)};
            s.rotation = f * 0.7f;
            s.tint = Color(1.0f - f / 80.0f, 1.0f, 0.5f + f / 120.0f, i % 3 ? 1.0f : 0.6f);
            if (i % 7 == 0)
                s.effects.fillPhase = 0.4f;
            r.DrawSprite(s);
            r.DrawLine({f * 5.0f, 0.0f}, {300.0f - f * 3.0f, 200.0f}, 3.5f, kInk, Color(0, 1, 1, 0.5f));
        }
        if (!split)
            r.EndFrame();
        else
        {
            r.StartEndFrame();
            r.FinishEndFrame();
        }
    };
    SoftwareRenderer one(300, 200);
    draw(one);
    for (int workers : {2, 3, 5})
    {
        SCOPED_TRACE(workers);
        SoftwareRenderer many(300, 200);
        many.SetWorkers(workers);
        EXPECT_EQ(many.Workers(), workers);
        draw(many);
        draw(many); // a second frame on the same threads
        EXPECT_TRUE(many.Target().pixels == one.Target().pixels);
    }

    // Split in two halves and copied out for a window (red and blue swapped, rows padded),
    // each worker its own bands: the same picture, every row in its place, the padding untouched.
    for (int workers : {1, 3})
    {
        SCOPED_TRACE(workers);
        SoftwareRenderer r(300, 200);
        r.SetWorkers(workers);
        constexpr int kPitchWords = 310;
        std::vector<uint32_t> out(static_cast<std::size_t>(kPitchWords) * 200, 0xDEADBEEFu);
        r.SetCopyOut(out.data(), kPitchWords * 4);
        draw(r, true);
        r.SetCopyOut(nullptr, 0);
        ASSERT_TRUE(r.Target().pixels == one.Target().pixels);
        int wrong = 0, padding = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < kPitchWords; ++x)
            {
                const uint32_t got = out[static_cast<std::size_t>(y * kPitchWords + x)];
                if (x >= 300)
                {
                    padding += got != 0xDEADBEEFu;
                    continue;
                }
                const uint32_t p = one.Target().At(x, y);
                wrong += got != ((p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu));
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(padding, 0);
    }
}

TEST(Letterbox, KeepsSixteenByNineInAnyWindow)
{
    struct Case
    {
        float w, h;
        Rect expected;
    };
    // In a square window of 1000 the height of 562.5 becomes 563, and half of the 437 left over
    // puts the bottom at 218. At 2400 wide the spare 480 is split into 240 a side. A window of no
    // width gives an empty rectangle at its full height.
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
