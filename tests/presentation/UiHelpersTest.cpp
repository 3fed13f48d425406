// The small UI helpers: localised texts, window toggles that save, the best-distance meter,
// the pause panel's reports, links that open only web addresses, sprite reset and keep-alive.
#include "persistence/SaveManager.h"
#include "platform/UrlOpener.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/DistanceTraveledHighScoreMeter.h"
#include "presentation/DoNotDestroy.h"
#include "presentation/LocalizableText.h"
#include "presentation/LocalizationManager.h"
#include "presentation/OpenLink.h"
#include "presentation/PausePanel.h"
#include "presentation/ResetSprite.h"
#include "presentation/ToggleUIWindow.h"
#include "run/RunFixture.h"
#include "services/AnalyticsManager.h"

#include <filesystem>
#include <variant>

namespace gm
{
namespace
{
class UiHelpersTest : public RunTest
{
protected:
    // The recording service is installed before the AnalyticsManager is created. The engine takes
    // ownership of it, so the raw pointer kept in events is good for as long as the engine holds
    // that service.
    void SetUp() override
    {
        RunTest::SetUp();
        auto service = std::make_unique<RecordingAnalyticsService>();
        events = service.get();
        engine.Services().SetAnalytics(std::move(service));
        save = &scene().CreateObject("SaveManager").AddComponent<SaveManager>();
        scene().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    }
    // Builds a text with its localising component. The label starts as "before", so even an empty
    // default text has to be written over something to pass.
    ui::Text& Localised(const char* name, const char* text)
    {
        GameObject& o = scene().CreateObject(name);
        auto& label = o.AddComponent<ui::Text>();
        label.SetText("before");
        o.AddConfigured<LocalizableText>(
            [&](LocalizableText& l)
            {
                l.DefaultText = text;
                l.LocKey = "key";
            });
        return label;
    }
    // Returns the "seconds" value of the first event with this name that carries one, or -1 if
    // there is none, which no expected time matches. The value must have been recorded as a float,
    // otherwise std::get throws.
    float Seconds(std::string_view event) const
    {
        for (const auto& e : events->events)
            if (e.name == event)
                if (const AnalyticsValue* v = e.params.Find("seconds"))
                    return std::get<float>(*v);
        return -1.0f;
    }

    RecordingAnalyticsService* events = nullptr;
    SaveManager* save = nullptr;
};

// Remembers the order in which it was refreshed.
class Recorder final : public IRefreshable
{
public:
    Recorder(std::vector<int>& log, int id) : _log(log), _id(id) {}
    void Refresh() override { _log.push_back(_id); }

private:
    // Refers to the test's own vector, which must outlive the recorder. Sharing one vector between
    // recorders is what makes their relative order visible.
    std::vector<int>& _log;
    int _id;
};

TEST_F(UiHelpersTest, TextsShowTheirDefaultTextAndRefreshInRegistrationOrder)
{
    ui::Text& title = Localised("Title", "PLAY");
    ui::Text& empty = Localised("Empty", "");
    EXPECT_EQ(title.GetText(), "PLAY");
    EXPECT_EQ(empty.GetText(), "");
    title.SetText("changed");
    // A language change refreshes the registered texts, which overwrites "changed" with the
    // default text again.
    LocalizationManager::Instance()->ChangeLanguage("xx");
    EXPECT_EQ(title.GetText(), "PLAY");

    std::vector<int> order;
    Recorder a(order, 1), b(order, 2);
    LocalizationManager::Register(a);
    LocalizationManager::Register(b);
    // Registering the same object twice must not refresh it twice or move it: the expected order
    // below is 1, 2 with no further entry.
    LocalizationManager::Register(a);
    // Drops anything logged while registering, so that the list shows the language change alone.
    order.clear();
    LocalizationManager::Instance()->ChangeLanguage("en");
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The recorders live on this function's stack, so they must leave the list before the test
    // ends or it would refer to dead objects.
    LocalizationManager::Unregister(a);
    LocalizationManager::Unregister(b);

    // A destroyed text is no longer refreshed.
    const std::size_t before = LocalizationManager::RefreshableComponents().size();
    scene().Destroy(title.GetGameObject());
    Frames(1);
    EXPECT_EQ(LocalizationManager::RefreshableComponents().size(), before - 1);
    // Runs the refresh once more after the destruction, to show that it no longer reaches the
    // removed text and still serves the remaining one.
    LocalizationManager::Instance()->ChangeLanguage("en");
    EXPECT_EQ(empty.GetText(), "");
}

TEST_F(UiHelpersTest, AClosingWindowSavesOnlyWhenAskedTo)
{
    const auto file = engine.GetPaths().dataDir / "save.dat";
    GameObject& window = scene().CreateObject("Window");
    // Makes a button whose tap shows or hides the shared window, depending on hide. Saving is
    // asked for separately, so both flags can be combined freely.
    auto button = [&](bool hide, bool saveOnHide) -> ui::Button&
    {
        GameObject& o = scene().CreateObject("Toggle");
        auto& b = o.AddComponent<ui::Button>();
        o.AddConfigured<ToggleUIWindow>(
            [&](ToggleUIWindow& t)
            {
                t.Window = window;
                t.Hide = hide;
                t.SaveOnHide = saveOnHide;
            });
        return b;
    };
    // Asks for saving but opens the window. The flag concerns hiding, so this tap must not save.
    ui::Button& open = button(false, true);
    ui::Button& close = button(true, false);
    ui::Button& closeAndSave = button(true, true);
    Frames(1);
    close.OnClick.Invoke();
    EXPECT_FALSE(window.ActiveSelf());
    open.OnClick.Invoke();
    EXPECT_TRUE(window.ActiveSelf());
    // Pushes out anything waiting to be written. That the file is still absent then means neither
    // tap requested a save, not that a save is merely late.
    engine.RunFlushHooks();
    EXPECT_FALSE(std::filesystem::exists(file));
    // A recognisable value that can reach the disk only through the save requested by the next
    // tap.
    save->ChangeBgmVolume(0.25f);
    closeAndSave.OnClick.Invoke();
    EXPECT_FALSE(window.ActiveSelf());
    ASSERT_TRUE(save->Flush());
    ASSERT_TRUE(std::filesystem::exists(file));
    // Changes the value in memory without saving, so that getting 0.25 back after loading proves
    // it came from the file.
    save->ChangeBgmVolume(0.9f);
    save->Load();
    EXPECT_FLOAT_EQ(save->GetBgmVolume(), 0.25f);
}

TEST_F(UiHelpersTest, TheMeterShowsTheBestUntilTheRunGoesFarther)
{
    // The stored best of 234.5 is shown as 235, so the half goes up instead of being cut off.
    save->UpdateRecords(234.5f, 0, {}, nullptr, 0);
    MakeLevel(0, "", true);
    GameObject& o = scene().CreateObject("Meter");
    auto& text = o.AddComponent<ui::Text>();
    o.AddComponent<DistanceTraveledHighScoreMeter>();
    Frames(1);
    EXPECT_EQ(text.GetText(), "235 m");
    // Just below the best, so the meter stays with the stored record.
    level->DistanceTraveled = 234.4f;
    Frames(1);
    EXPECT_EQ(text.GetText(), "235 m");
    // Now past the best, so the meter follows the run: 235.6 is shown as 236.
    level->DistanceTraveled = 235.6f;
    Frames(1);
    EXPECT_EQ(text.GetText(), "236 m");
    level->DistanceTraveled = 240.0f;
    Frames(1);
    EXPECT_EQ(text.GetText(), "240 m");
}

TEST_F(UiHelpersTest, ThePausePanelReportsTheSecondsSinceTheSessionStarted)
{
    MakeLevel(0, "", true);
    auto& panel = scene().CreateObject("Pause").AddComponent<PausePanel>();
    Frames(1);
    const float start = game->SessionStartTime;
    // Advances the clock to 42.5 s after the session start. Steps are at most 1/30 s and the last
    // one is cut to what remains, so the clock does not overshoot. The 1e-3 margin ends the loop
    // without chasing a tiny rounding remainder.
    while (engine.GetTime().Now() < start + 42.5f - 1e-3f)
        Frames(1, std::min(1.0f / 30.0f, start + 42.5f - engine.GetTime().Now()));
    // Both reports are sent without a frame between them, so they must carry the same number of
    // seconds.
    panel.OnRetry();
    panel.OnQuit();
    EXPECT_NEAR(Seconds("gravemaw_event_level_restarted_from_pause"), 42.5f, 1e-3f);
    EXPECT_NEAR(Seconds("gravemaw_event_level_quit_from_pause"), 42.5f, 1e-3f);
}

TEST(OpenableUrl, OnlyWebAddressesWithAHostOpen)
{
    // An address needs an http or https scheme in either letter case and a host that is not empty.
    // Spaces and line breaks rule it out, as do other schemes and a bare host name.
    const struct
    {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://gravemaw.example/credits", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.com", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"", false},
        {"example.com", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOpenableUrl(c.url), c.opens) << c.url;
}

TEST_F(UiHelpersTest, ALinkButtonOpensItsAddressThroughTheOpener)
{
    // Stands in for the system opener and notes the addresses, so no browser is started by the
    // test.
    RecordingUrlOpener opener;
    GameObject& o = scene().CreateObject("Link");
    auto& button = o.AddComponent<ui::Button>();
    auto& link = o.AddConfigured<OpenLink>(
        [&](OpenLink& l)
        {
            l.LinkUrl = "https://gravemaw.example";
            l.Opener = &opener;
        });
    Frames(1);
    button.OnClick.Invoke();
    // Changed after the component was set up. The second tap adds nothing to the opener's list,
    // which shows that the address is read at the tap and not remembered from the start.
    link.LinkUrl = "file:///home";
    button.OnClick.Invoke();
    EXPECT_EQ(opener.Opened, std::vector<std::string>{"https://gravemaw.example"});
    // The system opener refuses the same address before anything is started.
    EXPECT_FALSE(SystemUrlOpener::Instance().Open("file:///home"));
}

TEST_F(UiHelpersTest, ResetPutsTheDefaultSpriteBackAndDoNotDestroyKeepsItsObject)
{
    GameObject& o = scene().CreateObject("Picture");
    auto& image = o.AddComponent<ui::Image>();
    Sprite standard;
    // The unusual size serves as a mark that tells this sprite from an empty one.
    standard.sizePixels = {3.0f, 3.0f};
    auto& reset = o.AddConfigured<ResetSprite>([&](ResetSprite& r) { r.DefaultSprite = standard; });
    Frames(1);
    EXPECT_EQ(image.Sprite.sizePixels, Vec2(3.0f, 3.0f));
    // Takes the default sprite away again, so that its return can only be the work of Reset.
    image.Sprite = Sprite{};
    reset.Reset();
    EXPECT_EQ(image.Sprite.sizePixels, Vec2(3.0f, 3.0f));

    GameObject& kept = scene().CreateObject("Kept");
    kept.AddComponent<DoNotDestroy>();
    // Adding the component is enough to place the object in a persistent scene; no frame has to
    // pass first.
    EXPECT_TRUE(kept.GetScene().IsPersistent());
}
} // namespace
} // namespace gm
