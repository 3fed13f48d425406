// Pointers go to the top-most thing under them, press and release to the same object,
// each finger on its own; canvas groups and masks decide what can be hit.
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"

#include <gtest/gtest.h>

using namespace gm;
using Log = std::vector<std::string>;

namespace
{
TEST_F(UiTest, ACanvasMakesTheEventSystemItNeeds)
{
    auto systems = [&]
    {
        int n = 0;
        for (const auto& o : engine.Objects())
            n += !o->IsDestroyPending() && o->GetComponent<ui::EventSystem>() != nullptr;
        return n;
    };
    EXPECT_NE(ui::EventSystem::Current(engine), nullptr);
    scene().CreateObject("Second").AddComponent<ui::Canvas>();
    EXPECT_EQ(systems(), 1);
    // Two canvases made in one scene build share one system too.
    engine.ReplaceActiveScene("Menu",
                              [](Scene& s)
                              {
                                  s.CreateObject("A").AddComponent<ui::Canvas>();
                                  s.CreateObject("B").AddComponent<ui::Canvas>();
                              });
    EXPECT_EQ(systems(), 1);
    // A lost event system is made again, and a second one routes nothing twice.
    scene().Destroy(*scene().Find("EventSystem"));
    Frames(2);
    EXPECT_EQ(systems(), 1);
    canvasObject = scene().Find("A");
    Record(Box("zone", {0, 0, 500, 500}));
    scene().CreateObject("Extra").AddComponent<ui::EventSystem>();
    Tap({100, 100});
    EXPECT_EQ(log, (Log{"zone down", "zone up", "zone click"}));
}

TEST_F(UiTest, TheLaterSiblingIsOnTopAndGetsThePress)
{
    Record(Box("left", {0, 0, 960, 1080}));
    Record(Box("right", {800, 0, 1120, 1080})); // overlaps left from 800 to 960
    Tap({900, 500});
    Tap({100, 500});
    EXPECT_EQ(log, (Log{"right down", "right up", "right click", "left down", "left up", "left click"}));
}

TEST_F(UiTest, ReleaseGoesToWhatWasPressedAndADragIsNoTap)
{
    Record(Box("a", {0, 0, 500, 500}));
    Record(Box("b", {600, 0, 500, 500}));
    FingerDown(1, {100, 100});
    FingerMove(1, {700, 100});
    FingerUp(1);
    EXPECT_EQ(log, (Log{"a down", "a up"}));
    log.clear();
    // A wobble below the drag threshold is still a tap.
    FingerDown(2, {100, 100});
    FingerMove(2, {105, 104});
    FingerUp(2);
    EXPECT_EQ(log, (Log{"a down", "a up", "a click"}));
}

TEST_F(UiTest, EachFingerWorksItsOwnControl)
{
    Record(Box("lift", {0, 0, 960, 1080}));
    Record(Box("aim", {960, 0, 960, 1080}));
    FingerDown(0, {200, 300});
    FingerDown(1, {1500, 300});
    FingerMove(1, {1500, 700});
    FingerUp(0);
    EXPECT_EQ(log, (Log{"lift down", "aim down", "lift up", "lift click"}));
    auto* events = engine.FindObjectOfType<ui::EventSystem>();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->PressedObject(1), scene().Find("aim"));
    EXPECT_EQ(events->PressedObject(0), nullptr);
    // A finger that vanishes from the list without an end still lets go.
    Step([](Input& in) { in.MutableTouches().clear(); });
    EXPECT_EQ(log.back(), "aim up");
}

TEST_F(UiTest, TheMouseIsPointerMinusOne)
{
    auto& rec = Record(Box("zone", {0, 0, 960, 1080}));
    Step(
        [](Input& in)
        {
            in.SetMousePosition({100, 100});
            in.PressMouse(0);
        });
    Step([](Input& in) { in.ReleaseMouse(0); });
    EXPECT_EQ(log, (Log{"zone down", "zone up", "zone click"}));
    EXPECT_EQ(rec.lastPointer, -1);
}

TEST_F(UiTest, CanvasGroupsDecideWhatBlocksAndWhatIsHit)
{
    GameObject& zone = Box("zone", {0, 0, 960, 1080});
    Record(zone);
    // The touch zone makes itself invisible with its group: it must still be touched.
    zone.AddComponent<ui::CanvasGroup>().Alpha = 0.0f;
    GameObject& panel = Box("panel", {0, 0, 1920, 1080});
    panel.AddComponent<ui::Image>().Color = Color(0, 0, 0, 0.5f);
    auto& group = panel.AddComponent<ui::CanvasGroup>();

    struct Case
    {
        const char* name;
        bool panelActive;
        bool blocks;
        bool zoneReached;
    };
    const Case cases[] = {
        {"a panel over the zone takes the tap", true, true, false},
        {"a panel that lets rays through does not", true, false, true},
        {"a switched-off panel is not there", false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        panel.SetActive(c.panelActive);
        group.BlocksRaycasts = c.blocks;
        Tap({100, 100});
        EXPECT_EQ(!log.empty() && log.front() == "zone down", c.zoneReached);
    }
}

TEST_F(UiTest, AButtonClicksOnlyWhileInteractable)
{
    Record(Box("below", {0, 0, 1920, 1080}));
    GameObject& holder = Box("holder", {0, 0, 1920, 1080});
    auto& group = holder.AddComponent<ui::CanvasGroup>();
    GameObject& object = Box("button", {100, 100, 300, 120}, &holder);
    object.AddComponent<ui::Image>();
    auto& button = object.AddComponent<ui::Button>();
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });

    struct Case
    {
        const char* name;
        bool own, group;
        int clicks;
    };
    const Case cases[] = {
        {"interactable", true, true, 1},
        {"its own flag off", false, true, 0},
        {"a group above says no", true, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        clicks = 0;
        button.Interactable = c.own;
        group.Interactable = c.group;
        Tap({200, 150});
        EXPECT_EQ(clicks, c.clicks);
        // Interactable or not, the button covers what is below it.
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(UiTest, HigherSortOrderCanvasCoversAnEarlierOne)
{
    GameObject& overlay = scene().CreateObject("Overlay");
    overlay.AddComponent<ui::Canvas>().SortOrder = 5;
    Record(Box("under", {0, 0, 1920, 1080}));
    Record(Box("over", {0, 0, 500, 500}, &overlay));
    // Made later but sorted lower: this canvas is beneath both.
    GameObject& low = scene().CreateObject("Low");
    low.AddComponent<ui::Canvas>().SortOrder = -1;
    Record(Box("lowest", {0, 0, 1920, 1080}, &low));
    Tap({100, 100});
    Tap({1000, 100});
    EXPECT_EQ(log, (Log{"over down", "over up", "over click", "under down", "under up", "under click"}));
}

TEST_F(UiTest, AMaskHidesWhatLiesOutsideIt)
{
    GameObject& viewport = Box("viewport", {0, 0, 600, 300});
    viewport.AddComponent<ui::RectMask>();
    Record(Box("item", {0, 200, 600, 400}, &viewport)); // sticks out above the viewport
    Tap({100, 250});
    Tap({100, 450});
    EXPECT_EQ(log, (Log{"item down", "item up", "item click"}));
}
} // namespace
