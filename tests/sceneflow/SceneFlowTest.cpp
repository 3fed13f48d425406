// The scene flow: the logo's minimum wait and its skip, the menu's play flow with the intro
// movie, the dispatch message and its second tap, the fades, and a new robot for every run.
#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/FadeInOut.h"
#include "presentation/RunDesignation.h"
#include "sceneflow/IntroMovieLogic.h"
#include "sceneflow/LogoSceneLogic.h"
#include "sceneflow/MainMenuLogic.h"
#include "sceneflow/SplashScreen.h"
#include "scenes/art/IntroStoryboard.h"
#include "services/AnalyticsManager.h"
#include "support/EngineFixture.h"

#include <functional>

namespace gm
{
namespace
{
// Presses the main button on the frames it is told to.
class Taps final : public IInputBackend
{
public:
    // Given the frame number, answers whether the button is down. Left empty, the button stays
    // released.
    std::function<bool(uint64_t)> on;
    void Poll(Input& input, uint64_t frame) override
    {
        // The button is released on each frame that is not a press. A rule that alternates
        // therefore gives separate taps, while one that stays true gives a single long hold.
        if (on && on(frame))
            input.PressButton("MainAction");
        else
            input.ReleaseButton("MainAction");
    }
};

// Supplies the services the scene logic talks to: a save, and analytics that keep their events for
// reading. Time moves only through Frames and RunUntil, so the times in the tests are exact to a
// frame.
class SceneFlowTest : public EngineTest
{
protected:
    void SetUp() override
    {
        auto service = std::make_unique<RecordingAnalyticsService>();
        // The plain pointer is taken before the service is moved into the engine, which owns it
        // from then on.
        events = service.get();
        engine.Services().SetAnalytics(std::move(service));
        // Both target scenes are built empty. The tests tell from the active scene's name that the
        // flow arrived, so nothing in them is needed.
        engine.Scenes().Register("MainMenu", [](Scene&) {});
        engine.Scenes().Register("GameScene", [](Scene&) {});
        save = &scene().CreateObject("SaveManager").AddComponent<SaveManager>();
        scene().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    }
    void TearDown() override
    {
        // A Taps backend is a local of the test body and is gone by the time this runs. The input
        // must let go of it before the base class takes the engine down.
        engine.GetInput().SetBackend(nullptr);
        EngineTest::TearDown();
    }
    // Takes a point on the engine's clock, not a length of time: it stops on the first frame at or
    // after it, and does nothing if that point has passed.
    void RunUntil(float seconds)
    {
        while (engine.GetTime().Now() < seconds)
            Frames(1);
    }
    // Lists matching events in the order they were sent, with the prefix cut off. Under the
    // default prefix, gravemaw_event_intro_movie_loaded reads as _movie_loaded.
    std::vector<std::string> Names(std::string_view prefix = "gravemaw_event_intro") const
    {
        std::vector<std::string> out;
        for (const auto& e : events->events)
            if (e.name.starts_with(prefix))
                out.push_back(e.name.substr(prefix.size()));
        return out;
    }
    const AnalyticsValue* Param(std::string_view event, std::string_view key) const
    {
        for (const auto& e : events->events)
            if (e.name == event)
                return e.params.Find(key);
        return nullptr;
    }

    RecordingAnalyticsService* events = nullptr;
    SaveManager* save = nullptr;
};

// Builds a small menu by hand with the parts MainMenuLogic refers to, and drives it through its
// buttons. One frame has already passed when a test begins, still well inside the half second
// before the game scene starts loading.
class MenuTest : public SceneFlowTest
{
protected:
    void SetUp() override
    {
        SceneFlowTest::SetUp();
        GameObject& root = scene().CreateObject("Menu");
        auto& zone = scene().CreateObject("ClickZone", &root).AddComponent<ui::Button>();
        GameObject& intro = scene().CreateObject("Intro", &root);
        auto& video =
            scene()
                .CreateObject("Video", &intro)
                .AddConfigured<VideoPlayer>([](VideoPlayer& v) { v.Clip = &art::IntroStoryboard(); });
        auto& background = scene().CreateObject("Backdrop", &intro).AddComponent<ui::Image>();
        // Backdrop and text start transparent, so any opacity found later comes from the message's
        // fade.
        background.Color.a = 0.0f;
        auto& text = scene().CreateObject("Text", &intro).AddComponent<ui::Text>();
        text.Color.a = 0.0f;
        auto& skip = scene().CreateObject("Skip", &intro).AddComponent<ui::Button>();
        // The movie's parts start hidden under this one object; Play has to switch it on.
        intro.SetActive(false);
        GameObject& loading = scene().CreateObject("Loading", &root);
        auto& bar = scene().CreateObject("Bar", &loading).AddComponent<ui::Image>();
        menu = &scene()
                    .CreateObject("MainMenuLogic")
                    .AddConfigured<MainMenuLogic>(
                        [&](MainMenuLogic& m)
                        {
                            m.LoadingPanel = loading;
                            m.LoadingBar = bar;
                            m.ClickZone = zone;
                            m.IntroMovie = intro;
                            m.VideoPlayer = video;
                            m.Background = background;
                            m.Text = text;
                            m.TapToSkipButton = skip;
                        });
        Frames(1);
    }
    // Goes through the button's event and not the menu's own method, so the wiring between them is
    // tested as well.
    void Play() { menu->ClickZone->OnClick.Invoke(); }
    void Skip() { menu->TapToSkipButton->OnClick.Invoke(); }
    bool InGame() { return scene().Name() == "GameScene"; }

    // Belongs to the menu scene, so the tests stop reading it once the game scene is in.
    MainMenuLogic* menu = nullptr;
};

TEST_F(SceneFlowTest, TheLogoWaitsItsTenSecondsThoughTheMenuLoadedAtFour)
{
    auto& logo = scene().CreateObject("Logo").AddComponent<LogoSceneLogic>();
    RunUntil(4.0f);
    ASSERT_NE(logo.Load(), nullptr);
    // The menu is loaded long before the logo's time is up, so from here on only the minimum wait
    // holds it back.
    EXPECT_GE(logo.Load()->progress, 0.9f);
    EXPECT_FALSE(logo.CanSkip());
    // A first start cannot be cut short.
    Taps taps;
    // The button is held down for the remaining six seconds, and the logo must still stay.
    taps.on = [](uint64_t) { return true; };
    engine.GetInput().SetBackend(&taps);
    RunUntil(10.0f);
    // The scene the engine starts with has no name, so an empty name means the logo has not given
    // way.
    EXPECT_EQ(scene().Name(), "");
    Frames(2);
    EXPECT_EQ(scene().Name(), "MainMenu");
    EXPECT_EQ(Names("gravemaw_event_"), std::vector<std::string>{"launch"});
}

TEST_F(SceneFlowTest, ALogoSeenBeforeGivesWayToATapOnceTheMenuHasLoaded)
{
    {
        // Plays the first start to its end, which is what marks the logo as seen. The inner block
        // keeps the reference from being used after its scene is gone.
        auto& first = scene().CreateObject("Logo").AddComponent<LogoSceneLogic>();
        Frames(1);
        EXPECT_FALSE(first.CanSkip());
        // Sat through once: the logo goes with its scene.
        RunUntil(10.1f);
    }
    engine.Scenes().Register("Logo", [](Scene& s) { s.CreateObject("Logo").AddComponent<LogoSceneLogic>(); });
    engine.Scenes().BuildNow("Logo");
    Frames(1);
    const float start = engine.GetTime().Now();
    Taps taps;
    // Presses on even frames and releases on odd ones, so a new press comes soon after the menu
    // has loaded, whichever frame that is.
    taps.on = [](uint64_t frame) { return frame % 2 == 0; };
    engine.GetInput().SetBackend(&taps);
    // Eight frames are about 0.27 s, against the ten seconds a first start has to wait.
    Frames(8);
    EXPECT_EQ(scene().Name(), "MainMenu");
    EXPECT_LT(engine.GetTime().Now() - start, 1.0f);
}

TEST_F(MenuTest, PlayNamesTheNewRobotBeforeTheMovie)
{
    Play();
    const auto name = save->GetPlayerName();
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(menu->Text->GetText(), "T19 Security Robot Dispatched\nDesignation: " + *name);
    // The name has six characters before its number, and the number is that of the coming attempt:
    // nothing is recorded yet, so it is 01.
    EXPECT_EQ(name->substr(6), "-01");
    EXPECT_TRUE(menu->IntroMovie->ActiveSelf());
    // With the zone switched off, a second tap on it cannot start the flow again.
    EXPECT_FALSE(menu->ClickZone->Interactable);
    EXPECT_TRUE(menu->VideoPlayer->IsPlaying());
    EXPECT_EQ(Names(), std::vector<std::string>{"_movie_loaded"});
}

TEST_F(MenuTest, SkipShowsTheMessageAndASecondTapLetsTheGameInAtOnce)
{
    // By this time the game scene has loaded, so the timings below depend only on the taps and the
    // fade.
    RunUntil(1.0f);
    Play();
    Skip();
    EXPECT_TRUE(menu->VideoPlayer->IsPaused());
    EXPECT_TRUE(menu->IsMessageShown());
    RunUntil(1.6f);
    // 0.6 s after the skip the backdrop is already solid and the text has begun to show, yet the
    // game waits for the message or a second tap.
    EXPECT_FLOAT_EQ(menu->Background->Color.a, 1.0f);
    EXPECT_GT(menu->Text->Color.a, 0.0f);
    EXPECT_FALSE(InGame());
    Skip();
    Frames(1);
    EXPECT_TRUE(InGame());
    // Two taps, but one skipped event: the second only hurries the message along.
    EXPECT_EQ(Names(), (std::vector<std::string>{"_movie_loaded", "_movie_skipped"}));
}

TEST_F(MenuTest, ASkipBeforeTheLoadStartedIsKeptForIt)
{
    // Both taps within the menu's first half second, before the game scene starts loading.
    Play();
    Skip();
    Skip();
    // There is no load yet that the second tap could release, so the menu has to remember the tap.
    // Loading starts at 0.5 s and the game must be in by 0.8 s without another tap.
    EXPECT_EQ(menu->Load(), nullptr);
    RunUntil(0.8f);
    EXPECT_TRUE(InGame());
}

TEST_F(MenuTest, AMovieWatchedToItsEndLetsTheGameInTwoSecondsLater)
{
    RunUntil(1.0f);
    Play();
    // Taken from the clip, so the test follows the storyboard if its length changes.
    const float length = static_cast<float>(menu->VideoPlayer->Length());
    RunUntil(1.0f + length + 0.1f);
    EXPECT_TRUE(menu->IsMessageShown());
    // The two checks lie on either side of the 2 s wait: 1.9 s after the movie is too early, and
    // 2.2 s leaves a few frames for the scene change.
    RunUntil(1.0f + length + 1.9f);
    EXPECT_FALSE(InGame());
    RunUntil(1.0f + length + 2.2f);
    EXPECT_TRUE(InGame());
    EXPECT_EQ(Names(), (std::vector<std::string>{"_movie_loaded", "_movie_watched"}));
}

TEST_F(MenuTest, ATapAfterTheMovieEndedOnlyHurriesTheGameIn)
{
    RunUntil(1.0f);
    Play();
    // The movie has just ended and its message is up, so this tap falls inside the two seconds the
    // game would otherwise wait.
    RunUntil(1.0f + static_cast<float>(menu->VideoPlayer->Length()) + 0.1f);
    Skip();
    Frames(1);
    EXPECT_TRUE(InGame());
    // No "skipped" after "watched".
    EXPECT_EQ(Names(), (std::vector<std::string>{"_movie_loaded", "_movie_watched"}));
}

TEST_F(MenuTest, TheLoadingBarFillsAndThePanelGoesASecondAfterTheLoad)
{
    EXPECT_TRUE(menu->LoadingPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(menu->LoadingBar->FillAmount, 0.0f);
    // 0.1 s after the load starts the bar has moved; at 1 s it is full, but the panel stays for
    // one second more after the load.
    RunUntil(0.6f);
    EXPECT_GT(menu->LoadingBar->FillAmount, 0.0f);
    RunUntil(1.0f);
    EXPECT_FLOAT_EQ(menu->LoadingBar->FillAmount, 1.0f);
    EXPECT_TRUE(menu->LoadingPanel->ActiveSelf());
    RunUntil(1.9f);
    EXPECT_FALSE(menu->LoadingPanel->ActiveSelf());
    // Nobody pressed play, so the loaded game scene stays held back although the panel has gone.
    EXPECT_FALSE(InGame());
}

TEST_F(SceneFlowTest, FirstTimePlayingIsTrueForNoneOrOneRecordedAttempt)
{
    for (int attempts : {0, 1, 2})
    {
        // Each count of attempts gets an engine of its own, so events and clock start afresh for
        // it.
        Engine other(Config());
        auto service = std::make_unique<RecordingAnalyticsService>();
        auto* heard = service.get();
        other.Services().SetAnalytics(std::move(service));
        auto& keeper = other.ActiveScene().CreateObject("Save").AddComponent<SaveManager>();
        other.ActiveScene().CreateObject("Analytics").AddComponent<AnalyticsManager>();
        // Each call books one finished attempt, which is the number firstTime depends on.
        for (int i = 0; i < attempts; ++i)
            keeper.UpdateRecords(1.0f, 0, {}, nullptr, 0);
        auto& m = other.ActiveScene().CreateObject("Menu").AddComponent<MainMenuLogic>();
        auto& skip = other.ActiveScene().CreateObject("Skip").AddComponent<ui::Button>();
        // Only the skip button is wired; the menu has to manage Play and Skip with its other parts
        // left unset.
        m.TapToSkipButton = skip;
        other.Step(1.0f / 30.0f);
        m.Play();
        m.Skip();
        const AnalyticsValue* first = nullptr;
        for (const auto& e : heard->events)
            if (e.name == "gravemaw_event_intro_movie_skipped")
                first = e.params.Find("firstTime");
        ASSERT_NE(first, nullptr);
        // 0 and 1 recorded attempts give true, 2 gives false.
        EXPECT_EQ(*first, AnalyticsValue(attempts < 2)) << attempts;
        other.RunFlushHooks();
    }
}

TEST_F(SceneFlowTest, EveryRunHasItsOwnRobotAndTheMenusNameIsKept)
{
    auto& designation = scene().CreateObject("RunDesignation").AddComponent<RunDesignation>();
    // Dispatched by the menu: the run keeps the name the message showed.
    const std::string shown = save->GenerateNewPlayerName();
    // The mark holds for one run: the next BeginRun keeps the shown name, and the one after it
    // makes a new name again.
    designation.MarkDispatched();
    EXPECT_EQ(designation.BeginRun(), shown);
    // A retry: a new name, for the attempt it will be.
    save->UpdateRecords(10.0f, 0, {}, nullptr, 0);
    const std::string retry = designation.BeginRun();
    // One attempt is recorded by now, so the coming one is the second.
    EXPECT_EQ(retry.substr(6), "-02");
    EXPECT_EQ(save->GetPlayerName(), retry);
}

TEST_F(SceneFlowTest, AFadeShowsItsImageFromTwoToSevenSecondsAndGoesAfterNine)
{
    GameObject& object = scene().CreateObject("Fade");
    auto& image = object.AddComponent<ui::Image>();
    image.Color = Color(0.2f, 0.4f, 0.6f, 0.8f);
    auto& fade = object.AddComponent<FadeInOut>();
    const struct
    {
        // The image's own alpha of 0.8 is the peak. The fade in takes two seconds, so 0.5 s gives
        // a quarter of it, 0.2, and 1 s gives half, 0.4. The fade out runs from 7 to 9 s, so 8 s
        // gives 0.4 again.
        float t;
        float alpha;
    } cases[] = {{0.5f, 0.2f}, {1.0f, 0.4f}, {2.5f, 0.8f}, {6.8f, 0.8f}, {8.0f, 0.4f}};
    for (const auto& c : cases)
    {
        RunUntil(c.t);
        // RunUntil may stop up to a frame late. One frame moves the alpha by about 0.013, which
        // the tolerance of 0.03 covers.
        const float t = engine.GetTime().Now();
        ASSERT_TRUE(object.ActiveSelf()) << t;
        EXPECT_NEAR(image.Color.a, c.alpha, 0.03f) << t;
        // The solid phase is the image's own colour exactly, not the last step of the fade in.
        if (t > 2.1f && t < 6.9f)
        {
            EXPECT_EQ(image.Color.a, 0.8f) << t;
        }
        // The fade may touch only the alpha; the colour itself stays.
        EXPECT_FLOAT_EQ(image.Color.r, 0.2f) << t;
    }
    EXPECT_EQ(fade.ColorAt(4.0f).a, 0.8f);
    EXPECT_EQ(fade.ColorAt(9.0f).a, 0.0f);
    // At 9 s the colour is fully transparent, and after that the object switches itself off.
    RunUntil(9.1f);
    EXPECT_FALSE(object.ActiveSelf());
}
TEST_F(SceneFlowTest, TheIntroVariantNamesTheRobotAndLetsTheGameInOnceLoaded)
{
    GameObject& root = scene().CreateObject("Intro");
    auto& text = scene().CreateObject("Text", &root).AddComponent<ui::Text>();
    GameObject& bar = scene().CreateObject("Bar", &root);
    auto& filler = scene().CreateObject("Filler", &bar).AddComponent<ui::Image>();
    scene()
        .CreateObject("IntroMovieLogic")
        .AddConfigured<IntroMovieLogic>(
            [&](IntroMovieLogic& i)
            {
                i.Text = text;
                i.LoadingBar = bar;
                i.LoadingFiller = filler;
            });
    Frames(1);
    // An absent name becomes a question mark, so the comparison fails with a readable text instead
    // of reading an empty optional.
    EXPECT_EQ(text.GetText(),
              "T19 Security Robot Dispatched\nDesignation: " + save->GetPlayerName().value_or("?"));
    // Six frames are 0.2 s: this variant moves on as soon as the load is done, with no tap and no
    // minimum wait.
    Frames(6);
    EXPECT_EQ(scene().Name(), "GameScene");
}

TEST_F(SceneFlowTest, ASplashLeavesAfterItsDelayOnlyWhenItIsAboveOneSecond)
{
    // The limit itself does not count: a delay of exactly 1 s keeps the splash just as 0.5 s does.
    const struct
    {
        float delay;
        bool leaves;
    } cases[] = {{1.0f, false}, {0.5f, false}, {2.0f, true}};
    for (const auto& c : cases)
    {
        Engine other(Config());
        other.Scenes().Register("Next", [](Scene&) {});
        other.ActiveScene().CreateObject("Splash").AddConfigured<SplashScreen>(
            [&](SplashScreen& s)
            {
                s.FirstLevel = "Next";
                s.AutoSkipDelay = c.delay;
            });
        // 75 frames are 2.5 s, past the 2 s delay, yet the splash must still be up. The next 150
        // bring the clock to 7.5 s, by which time only the splash with the long delay has left.
        for (int i = 0; i < 30 * 2 + 15; ++i)
            other.Step(1.0f / 30.0f);
        EXPECT_EQ(other.ActiveScene().Name(), "") << c.delay;
        for (int i = 0; i < 30 * 5; ++i)
            other.Step(1.0f / 30.0f);
        EXPECT_EQ(other.ActiveScene().Name(), c.leaves ? "Next" : "") << c.delay;
    }
}
} // namespace
} // namespace gm
