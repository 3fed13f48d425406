// The menus with the keys alone: focus by position, confirm, back, and windows on top.
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

using namespace gm;

namespace
{
class FocusNavigationTest : public UiTest
{
protected:
    // The rectangle is in canvas pixels even under a parent, as Box converts it. The image gives
    // the button an area to hit and a graphic to carry the focus ring.
    ui::Button& MakeButton(const char* name, Rect r, GameObject* parent = nullptr)
    {
        GameObject& o = Box(name, r, parent);
        auto& image = o.AddComponent<ui::Image>();
        auto& b = o.AddComponent<ui::Button>();
        b.TargetGraphic = Handle<ui::Graphic>(&image);
        // The lambda keeps the pointer and not the text, so the name must outlive the button; the
        // tests pass literals.
        b.OnClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Takes two frames, one with the button down and one with it lifted, so a check after it sees
    // the effect of both.
    void Key(const char* button)
    {
        Step([=](Input& in) { in.PressButton(button); });
        Step([=](Input& in) { in.ReleaseButton(button); });
    }
    // Joins the names of all focused controls. Two focused at once would give a name such as
    // TopMiddle and fail the comparison, and an empty text means no focus.
    std::string Focused()
    {
        std::string name;
        for (ui::Selectable* s : ui::Selectable::All())
            if (s->IsFocused())
                name += s->GetGameObject().Name();
        return name;
    }
    std::vector<std::string> clicks;
};

TEST_F(FocusNavigationTest, ArrowsMoveByPositionAndConfirmClicks)
{
    MakeButton("Top", {800, 700, 200, 100});
    ui::Button& middle = MakeButton("Middle", {800, 500, 200, 100});
    MakeButton("Bottom", {800, 300, 200, 100});
    MakeButton("Side", {1300, 480, 200, 100});
    // Lies to the right of Side, so it would be the next stop for the right key if it could take
    // the focus.
    MakeButton("Hud", {1500, 500, 100, 100}).Navigable = false;
    Frames(1);
    EXPECT_EQ(Focused(), "") << "no focus until a key is used";
    // Space (and the pad's A) confirm and lift at once.
    Step(
        [](Input& in)
        {
            in.PressButton("Left");
            in.PressButton("UiSubmit");
        });
    Step(
        [](Input& in)
        {
            in.ReleaseButton("Left");
            in.ReleaseButton("UiSubmit");
        });
    EXPECT_EQ(Focused(), "") << "confirm (Space lifts too) does not bring the focus";
    EXPECT_TRUE(clicks.empty());
    Key("UiSubmit");
    EXPECT_EQ(Focused(), "Middle") << "Enter, which does not lift, shows the focus";
    EXPECT_TRUE(clicks.empty()) << "and works nothing yet";
    // Touches an empty spot to put the focus away again, so that the arrow keys below also start
    // from none.
    FingerDown(3, {100, 100});
    FingerUp(3);
    ASSERT_EQ(Focused(), "");

    // Middle's centre is (900, 550), about 61 pixels from the screen's centre at (960, 540);
    // Bottom, the next nearest, is about 199 away. The key shows the focus without also moving it
    // down.
    Key("UiDown");
    EXPECT_EQ(Focused(), "Middle") << "the first key shows the focus nearest the middle";
    EXPECT_TRUE(middle.TargetGraphic->HasFocusRing());
    Key("UiDown");
    EXPECT_EQ(Focused(), "Bottom");
    Key("UiDown");
    EXPECT_EQ(Focused(), "Bottom") << "nothing further down";
    Key("UiUp");
    Key("UiUp");
    EXPECT_EQ(Focused(), "Top");
    // Goes back to Middle first. Side's centre is 20 pixels lower than Middle's, so a step to the
    // right does not need the two to be level.
    Key("UiDown");
    Key("UiRight");
    EXPECT_EQ(Focused(), "Side");
    Key("UiRight");
    EXPECT_EQ(Focused(), "Side") << "a button kept out of the focus is skipped";
    EXPECT_FALSE(middle.TargetGraphic->HasFocusRing());
    Key("UiSubmit");
    EXPECT_EQ(clicks, std::vector<std::string>{"Side"});

    // A finger on the screen puts the focus away.
    FingerDown(3, {100, 100});
    EXPECT_EQ(Focused(), "");
    FingerUp(3);
}

TEST_F(FocusNavigationTest, AWindowOnTopKeepsTheFocusAndBackWorksItsCloseButton)
{
    ui::Button& menu = MakeButton("Menu", {860, 490, 200, 100});
    GameObject& window = Box("Window", {0, 0, 1920, 1080});
    window.AddComponent<ui::Image>(); // takes every tap, as the menu's windows do
    MakeButton("Ok", {700, 300, 200, 100}, &window);
    ui::Button& close = MakeButton("Close", {1100, 300, 200, 100}, &window);
    close.IsCancel = true;
    // Added after the listener that records the click, so a press is both noted in clicks and
    // closes the window.
    close.OnClick.AddListener([&] { window.SetActive(false); });
    window.SetActive(false);
    menu.OnClick.AddListener([&] { window.SetActive(true); });
    Key("UiDown");
    ASSERT_EQ(Focused(), "Menu");

    Key("UiSubmit");
    // One more frame after the key, for the focus to move into the window that the click opened.
    Frames(1);
    EXPECT_EQ(Focused(), "Ok") << "the focus followed into the window its button opened";
    // Nothing in the window lies left of or above Ok. Menu does lie above it, so the focus would
    // go there if covered buttons counted.
    Key("UiLeft");
    Key("UiUp");
    EXPECT_EQ(Focused(), "Ok") << "the menu under the window cannot be reached";
    Key("UiRight");
    EXPECT_EQ(Focused(), "Close");

    Key("UiCancel");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Menu", "Close"}));
    Frames(1);
    EXPECT_EQ(Focused(), "Menu") << "back on the menu once the window closed";
    // The cancel button is switched off along with its window, so the key finds nothing to work.
    Key("UiCancel");
    EXPECT_EQ(clicks.size(), 2u) << "nothing to go back to";

    // A window the game opens by itself hides the focus until an arrow asks for it.
    window.SetActive(true);
    Frames(1);
    EXPECT_EQ(Focused(), "");
    // With the focus hidden, confirm must click neither Menu beneath nor a button in the window.
    Key("UiSubmit");
    EXPECT_EQ(clicks.size(), 2u);
    // Ok is the nearer of the two to the screen's centre, about 248 pixels against 306 for Close.
    Key("UiDown");
    EXPECT_EQ(Focused(), "Ok");
}

TEST_F(FocusNavigationTest, SidewaysStepsAFocusedSliderAndSuspendingStopsTheKeys)
{
    GameObject& bar = Box("Volume", {800, 500, 400, 60});
    bar.AddComponent<ui::Image>();
    auto& slider = bar.AddComponent<ui::Slider>();
    slider.SetValue(0.5f);
    MakeButton("Below", {900, 300, 200, 100});
    Key("UiUp");
    ASSERT_EQ(Focused(), "Volume");
    // On a focused slider the sideways keys change the value by a tenth and leave the focus alone:
    // 0.5 goes to 0.6, then two steps left give 0.4.
    Key("UiRight");
    EXPECT_NEAR(slider.Value(), 0.6f, 1e-5f);
    Key("UiLeft");
    Key("UiLeft");
    EXPECT_NEAR(slider.Value(), 0.4f, 1e-5f);

    ui::EventSystem::Current(engine)->Focus().Suspend(true);
    // Without the suspension these two keys would move the focus down to Below or raise the value.
    Key("UiDown");
    Key("UiRight");
    EXPECT_EQ(Focused(), "Volume");
    EXPECT_NEAR(slider.Value(), 0.4f, 1e-5f);
    ui::EventSystem::Current(engine)->Focus().Suspend(false);
    Key("UiDown");
    EXPECT_EQ(Focused(), "Volume") << "the frame after the wait ends belongs to the key that ended it";
    Key("UiDown");
    EXPECT_EQ(Focused(), "Below");
}
} // namespace
