// Text through SDL_ttf and the DejaVu fonts on the offscreen backend: glyphs really land,
// where the layout says, in the styles the markup asks for.
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/files/PlayerSettings.h"
#include "platform/frame/RenderPass.h"
#include "platform/sdl/Offscreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

using namespace gm;

namespace
{
const Color kTextBack = Color::Hex(0x000000);

// White text on a dark ground: a pixel with any real share of the glyph's white.
bool Inked(const Color& c)
{
    return c.r + c.g + c.b > 1.2f;
}

TEST(Text, DrawsGlyphsBetweenTheBaselineAndTheAscent)
{
    Offscreen off(400, 100);
    ASSERT_TRUE(off.Glyphs().Ok()) << off.Glyphs().Error();
    SoftwareRenderer& r = off.Renderer();
    PixelProbe probe{r};
    r.BeginFrame(kTextBack);
    const TextStyle style{40.0f, false, Color::White()};
    const float advance = r.DrawText({10, 30}, "Gravemaw", style);
    EXPECT_NEAR(advance, r.MeasureText("Gravemaw", style), 0.5f);
    EXPECT_GT(advance, 100.0f);
    const FontMetrics m = r.GetFontMetrics(40.0f, false);
    const int inside = probe.Count({10, 30 + m.descent - 1, advance + 2, m.ascent - m.descent + 2}, Inked);
    const int all = probe.Count({0, 0, 400, 100}, Inked);
    EXPECT_GT(inside, 400) << "a word at 40 px inks hundreds of pixels";
    EXPECT_EQ(inside, all) << "nothing is drawn outside the text's box";
}

TEST(Text, BoldIsWiderAndBadBytesDoNotStopTheLine)
{
    Offscreen off(400, 100);
    SoftwareRenderer& r = off.Renderer();
    const float regular = r.MeasureText("Security", {32.0f, false, Color::White()});
    const float bold = r.MeasureText("Security", {32.0f, true, Color::White()});
    EXPECT_GT(bold, regular);
    // A stray continuation byte and a cut-off sequence: the letters round them still draw.
    const std::string bad = std::string("ab") + "\x80" + "cd" + "\xE2\x82";
    EXPECT_GE(r.MeasureText(bad, {32.0f, false, Color::White()}),
              r.MeasureText("abcd", {32.0f, false, Color::White()}));
}

class TextWidgetTest : public EngineTest
{
protected:
    Offscreen off{480, 270};
    RenderPass pass;
    PixelProbe probe{off.Renderer()};
    ui::Text* text = nullptr;
    Rect box;

    void SetUp() override
    {
        engine.GetInput().SetScreenSize(480, 270);
        GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        GameObject& label = scene().CreateObject("Label", &canvas);
        // 800 × 400 canvas units at the centre: 200 × 100 pixels at this size.
        label.AddComponent<ui::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {800, 400});
        text = &label.AddComponent<ui::Text>();
        text->FontSize = 60.0f;
        box = {140, 85, 200, 100};
    }
    void Draw()
    {
        Frames(1);
        pass.Render(engine, off.Renderer());
    }
};

TEST_F(TextWidgetTest, RichTextColoursItsRuns)
{
    text->SetText("<color=#ff0000>RRR</color><color=lime>GGG</color>");
    text->WrapWords = false;
    Draw();
    auto red = [](const Color& c) { return c.r > 0.6f && c.g < 0.3f; };
    auto green = [](const Color& c) { return c.g > 0.6f && c.r < 0.3f; };
    const Vec2 mid = box.Center();
    EXPECT_GT(probe.Count({0, 0, mid.x, 270}, red), 50);
    EXPECT_EQ(probe.Count({mid.x, 0, 480 - mid.x, 270}, red), 0);
    EXPECT_GT(probe.Count({mid.x, 0, 480 - mid.x, 270}, green), 50);
    EXPECT_EQ(probe.Count({0, 0, mid.x - 4, 270}, green), 0);
}

TEST_F(TextWidgetTest, LongTextWrapsOntoMoreLinesAndAlignmentMovesIt)
{
    text->SetText("zombie zombie zombie zombie zombie zombie");
    text->FontSize = 100.0f; // 25 px here: two words to a 200 px line
    text->Align = ui::Text::Alignment::UpperLeft;
    Draw();
    // Three lines of about 29 px each.
    int top = -1, bottom = 10000;
    for (int y = 0; y < 270; ++y)
        if (probe.Count({0, static_cast<float>(y), 480, 1}, Inked) > 0)
        {
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
    EXPECT_GT(top - bottom, 50);
    EXPECT_EQ(probe.Count({box.XMax() + 2, 0, 480 - box.XMax() - 2, 270}, Inked), 0) << "stays in its width";

    text->SetText("m");
    text->Align = ui::Text::Alignment::MiddleRight;
    Draw();
    EXPECT_GT(probe.Count({box.XMax() - 30, 0, 30, 270}, Inked), 10);
    EXPECT_EQ(probe.Count({0, 0, box.XMax() - 30, 270}, Inked), 0);
}
TEST_F(TextWidgetTest, ThePlayersTextSizeGrowsTheInkAndTheLayoutFollows)
{
    text->SetText("HUD");
    text->WrapWords = false;
    Draw();
    const int normal = probe.Count({0, 0, 480, 270}, Inked);
    PlayerSettings::Current().textScalePercent = 150;
    Draw();
    const int large = probe.Count({0, 0, 480, 270}, Inked);
    PlayerSettings::Current().textScalePercent = 100;
    // Ink grows with the area: about 1.5² as much.
    EXPECT_GT(large, normal * 19 / 10) << normal << " -> " << large;
    Draw();
    EXPECT_EQ(probe.Count({0, 0, 480, 270}, Inked), normal) << "back to 100 % lays it out again";

    // A label with little room to grow grows no further than its box: no ink spills out of it.
    text->SetText("zombie zombie zombie");
    text->WrapWords = true;
    Draw();
    const int fitted = probe.Count({0, 0, 480, 270}, Inked);
    PlayerSettings::Current().textScalePercent = 150;
    Draw();
    const int tight = probe.Count({0, 0, 480, 270}, Inked);
    const int outside = tight - probe.Count({box.x - 1, box.y - 1, box.width + 2, box.height + 2}, Inked);
    PlayerSettings::Current().textScalePercent = 100;
    EXPECT_GE(tight, fitted);
    EXPECT_LT(text->DrawnTextScale(), 1.5f) << "two lines at 150 % would not fit the box";
    EXPECT_EQ(outside, 0);
}

// Rows of one table grow alike: a row with room draws at the size of the row with the least.
TEST_F(TextWidgetTest, LabelsOfOneFitGroupDrawAtTheSizeAllOfThemFit)
{
    text->SetText("HUD");
    text->WrapWords = false;
    GameObject& other = scene().CreateObject("Tight", &text->GetGameObject());
    other.AddComponent<ui::RectTransform>().Place({0.5f, 0.0f}, {0, 0}, {800, 400});
    auto& tight = other.AddComponent<ui::Text>();
    tight.FontSize = 60.0f;
    tight.WrapWords = false;
    tight.SetText("zombie zombie zombie zombie zombie"); // fills its box at 100 %
    PlayerSettings::Current().textScalePercent = 150;
    Draw();
    EXPECT_NEAR(text->DrawnTextScale(), 1.5f, 0.01f) << "alone, the short label grows all the way";
    const float tightScale = tight.DrawnTextScale();
    ASSERT_LT(tightScale, 1.2f);

    auto& group = text->GetGameObject().AddComponent<ui::TextFitGroup>();
    text->FitGroup = group;
    tight.FitGroup = group;
    text->SetText("HUD!"); // a new layout
    Draw();
    Draw();
    PlayerSettings::Current().textScalePercent = 100;
    EXPECT_NEAR(text->DrawnTextScale(), tightScale, 0.01f);
    EXPECT_NEAR(tight.DrawnTextScale(), tightScale, 0.01f);
}

TEST_F(TextWidgetTest, ALabelWithRoomForLessThanTheWholeTextSizeGrowsAsFarAsItFits)
{
    text->SetText("HUD HUD HUD");
    text->WrapWords = false;
    Draw();
    const float normal = text->DrawnBounds().width;
    ASSERT_GT(normal, 50.0f);
    // Room for about 140 % of it: more than the 125 % step, less than the 150 % asked for.
    auto* rect = text->GetGameObject().GetComponent<ui::RectTransform>();
    rect->SizeDelta.x = normal * 1.42f / ui::Canvas::ScaleFor({480.0f, 270.0f});
    PlayerSettings::Current().textScalePercent = 150;
    Draw();
    PlayerSettings::Current().textScalePercent = 100;
    EXPECT_GT(text->DrawnTextScale(), 1.3f);
    EXPECT_LT(text->DrawnTextScale(), 1.45f);
    EXPECT_LE(text->DrawnBounds().width, normal * 1.42f + 1.0f);
}
} // namespace
