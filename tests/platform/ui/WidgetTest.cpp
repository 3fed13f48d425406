// Rectangles, sliders and scrolling lists, driven as a player would drive them.
#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

using namespace gm;

namespace
{
TEST_F(UiTest, RectTransformPlacesByAnchorsPivotAndPosition)
{
    struct Case
    {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // Expected corners follow from anchor, position and pivot on the 1920 × 1080 canvas. Centred:
    // 960 - 200 / 2 = 860 and 540 - 100 / 2 = 490. Top right: 1920 - 10 - 100 = 1810 and 1080 - 20
    // - 50 = 1010. When the anchors span an axis, the size is added to that span: 1920 - 40 = 1880
    // wide, leaving 20 on each side. Across the top, the upper edge is 1080 - 30 = 1050, so the
    // lower one is 930.
    const Case cases[] = {
        {"centred point anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {860, 490, 200, 100}},
        {"top-right corner, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {1810, 1010, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {20, 40, 1880, 1000}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 120}, {0, 930, 1920, 120}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& o = scene().CreateObject(c.name, canvasObject);
        auto& rt = o.AddComponent<ui::RectTransform>();
        rt.AnchorMin = c.anchorMin;
        rt.AnchorMax = c.anchorMax;
        rt.Pivot = c.pivot;
        rt.AnchoredPosition = c.position;
        rt.SizeDelta = c.size;
        EXPECT_EQ(rt.CanvasRect(), c.expected);
    }
    // A child is placed in its parent's rectangle; its local position and scale move and grow it.
    GameObject& parent = Box("parent", {100, 100, 400, 200});
    GameObject& child = scene().CreateObject("child", &parent);
    auto& rt = child.AddComponent<ui::RectTransform>();
    rt.Stretch();
    EXPECT_EQ(rt.CanvasRect(), (Rect{100, 100, 400, 200}));
    child.GetTransform().SetLocalPosition({10, -5, 0});
    child.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // Scale works about the pivot, here the centre. The parent's centre (300, 200) moves to (310,
    // 195), and half of 400 × 200 is 200 × 100, so the corner is (310 - 100, 195 - 50).
    EXPECT_EQ(rt.CanvasRect(), (Rect{210, 145, 200, 100}));
}

TEST_F(UiTest, CanvasScalesToTheLetterboxedView)
{
    EXPECT_FLOAT_EQ(ui::Canvas::ScaleFor({960, 540}), 0.5f);
    // A tall window: the canvas sits in the middle band.
    const Vec2 p = ui::Canvas::ScreenToCanvas({480, 540}, {960, 1080});
    // The 960 × 1080 window has scale 0.5, so the view is 540 high with a 270 bar below it. The
    // point maps to 480 / 0.5 = 960 and (540 - 270) / 0.5 = 540.
    EXPECT_NEAR(p.x, 960.0f, 1e-3f);
    EXPECT_NEAR(p.y, 540.0f, 1e-3f);
}

TEST_F(UiTest, SliderTellsOfEveryChangeAndOnlyOfChanges)
{
    GameObject& o = Box("slider", {100, 100, 1000, 60});
    o.AddComponent<ui::Image>();
    auto& slider = o.AddComponent<ui::Slider>();
    GameObject& fill = Box("fill", {100, 100, 1000, 60}, &o);
    slider.FillRect = fill.GetComponent<ui::RectTransform>();
    std::vector<float> heard;
    slider.OnValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The repeated 0.25 is silent, 7 is clamped to 1 before it is told, and the last call changes
    // the value without telling. That leaves two entries from four calls.
    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    slider.SetValue(7.0f);
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    // The fill follows the value even when listeners are not told.
    EXPECT_FLOAT_EQ(fill.GetComponent<ui::RectTransform>()->AnchorMax.x, 0.5f);

    heard.clear();
    // The track starts at x 100 and is 1000 wide, so x 300 means 0.2 and x 900 means 0.8. The
    // press alone already sets the value, and the release adds no third entry.
    FingerDown(3, {100 + 200, 120});
    FingerMove(3, {100 + 800, 120});
    FingerUp(3);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0], 0.2f, 1e-4f);
    EXPECT_NEAR(heard[1], 0.8f, 1e-4f);

    slider.MinValue = 0;
    slider.MaxValue = 10;
    slider.WholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    slider.Interactable = false;
    // Cleared after the whole-number step, whose own change was heard. The tap would otherwise
    // move the slider from 3 to about 9.
    heard.clear();
    Tap({100 + 900, 120});
    EXPECT_TRUE(heard.empty());
}

TEST_F(UiTest, ScrollListStacksItemsAndScrollsWithinThem)
{
    GameObject& view = Box("list", {100, 100, 600, 300});
    auto& list = view.AddComponent<ui::ScrollList>();
    list.Spacing = 10;
    // Without inertia the list stops where the finger leaves it, so the offsets below can be
    // checked exactly.
    list.Inertia = false;
    GameObject& content = scene().CreateObject("content", &view);
    list.Content = &content.AddComponent<ui::RectTransform>();
    std::vector<ui::RectTransform*> items;
    for (int i = 0; i < 10; ++i)
    {
        GameObject& item = scene().CreateObject("item" + std::to_string(i), &content);
        auto& rt = item.AddComponent<ui::RectTransform>();
        rt.SizeDelta = {0, 100};
        items.push_back(&rt);
    }
    // The items are laid out during a frame, so one has to pass before their rectangles are read.
    Frames(1);
    EXPECT_FLOAT_EQ(list.ContentHeight(), 10 * 100 + 9 * 10);
    EXPECT_FLOAT_EQ(list.MaxOffset(), 1090 - 300);
    // The view spans y 100 to 400 and items stack down from its top edge, so the first covers 300
    // to 400 and the second lies 110 lower, height plus spacing. Both take the list's width of 600
    // although their own SizeDelta.x is 0.
    EXPECT_EQ(items[0]->CanvasRect(), (Rect{100, 300, 600, 100}));
    EXPECT_EQ(items[1]->CanvasRect(), (Rect{100, 190, 600, 100}));

    // Dragging up shows what is below.
    FingerDown(0, {300, 200});
    FingerMove(0, {300, 300});
    FingerMove(0, {300, 400});
    FingerUp(0);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 200.0f);
    // Unscrolled, the third item would sit at 300 - 2 × 110 = 80, and the 200 of drag lifts it to
    // 280.
    EXPECT_EQ(items[2]->CanvasRect(), (Rect{100, 280, 600, 100}));
    // The wheel over the list: a notch toward the player goes down it, away goes back up.
    Step(
        [](Input& in)
        {
            in.SetMousePosition({300, 200});
            in.TurnMouseWheel(-1);
        });
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 200.0f + list.WheelStep);
    Step([](Input& in) { in.TurnMouseWheel(3); });
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 0.0f) << "held at the top";
    Step(
        [](Input& in)
        {
            // The list ends at x 700, so the pointer at 900 is outside it.
            in.SetMousePosition({900, 200});
            in.TurnMouseWheel(-1);
        });
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 0.0f) << "a wheel beside the list leaves it";
    list.SetScrollOffset(5000);
    // Clamped to the largest offset, 1090 - 300. The normalized position runs the other way from
    // the offset: 0 is the bottom and 1 the top.
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 790.0f);
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 0.0f);
    list.SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 0.0f);
    // Switched-off items take no room.
    items[0]->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(items[1]->CanvasRect(), (Rect{100, 300, 600, 100}));
}

TEST(RichText, ParsesTheSubsetAndLeavesTheRestAsWritten)
{
    const ui::TextRun base{{}, Color::White(), false, 30.0f};
    struct Expect
    {
        std::string text;
        Color color;
        bool bold;
        float size;
    };
    struct Case
    {
        const char* markup;
        std::vector<Expect> runs;
    };
    const Color red = Color::Hex(0xff0000), half = Color::Hex(0x00ff00, 128.0f / 255.0f);
    // A tag outside the subset, a closing tag with nothing open and a value that cannot be used
    // all stay in the text as written. The italic tag is removed but changes no style. An inner
    // tag keeps the outer style, so the larger R is still red, and a tag left open holds to the
    // end of the text.
    const Case cases[] = {
        {"plain", {{"plain", Color::White(), false, 30}}},
        {"a<b>b</b>c",
         {{"a", Color::White(), false, 30},
          {"b", Color::White(), true, 30},
          {"c", Color::White(), false, 30}}},
        {"<color=red>r<size=60>R</size></color>", {{"r", red, false, 30}, {"R", red, false, 60}}},
        {"<color=#00ff0080>g</color>", {{"g", half, false, 30}}},
        {"<i>it</i>", {{"it", Color::White(), false, 30}}},
        {"<u>x</u> 2<3 </b>", {{"<u>x</u> 2<3 </b>", Color::White(), false, 30}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", Color::White(), false, 30}}},
        {"<size=0>x", {{"<size=0>x", Color::White(), false, 30}}},
        {"<b>open", {{"open", Color::White(), true, 30}}},
    };
    // Shared by the cases on purpose: each parse has to replace the runs of the one before, or the
    // size check fails.
    std::vector<ui::TextRun> runs;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        ui::ParseRichText(c.markup, base, runs);
        // Stops the test on a mismatch, because the loop below indexes both lists with the same
        // counter.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i)
        {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].color, c.runs[i].color);
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
            EXPECT_EQ(runs[i].size, c.runs[i].size);
        }
    }
}
} // namespace
