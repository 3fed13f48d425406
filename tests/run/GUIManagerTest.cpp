/*
 * Checks the HUD by setting values on the level, the game or the hero and then reading the text,
 * fill amount or active flag of the widgets back. The fixture builds a canvas with a GUIManager,
 * hands it the widgets and runs a frame, so each test starts from a HUD that is fully wired. Some
 * tests call the refresh methods themselves, while others go through the game or the event bus and
 * so also show that the HUD hears of the change by that route. Object removal takes effect at the
 * end of a frame, which is why the hearts are counted only after one has passed.
 */
#include "run/GUIManager.h"

#include "RunFixture.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace
{
using gm::GameObject;

// A hero with health, for the gauge.
class HealthyHero : public FakeHero
{
public:
    // Tests write these between refreshes. The total stays at 100, so the expected fill is simply
    // health / 100.
    float health = 100.0f;
    float total = 100.0f;
    bool GetHealth(float& h, float& t) const override
    {
        h = health;
        t = total;
        return true;
    }
};

// The HUD with its texts, gauges, hearts row and layers, over a run.
class GUIManagerTest : public RunTest
{
protected:
    // The order matters: the templates are registered before the level is made, and the GUIManager
    // exists before the first widget, which is parented to it.
    void SetUp() override
    {
        RunTest::SetUp();
        // The template's name is what tells a full heart from an empty one later, when the lives
        // test reads the names of the row's children.
        auto heart = [](const char* name)
        {
            return gm::Template{name, [](GameObject& root) {
                                    root.AddComponent<gm::ui::RectTransform>().SizeDelta = {50.0f, 50.0f};
                                }};
        };
        engine.GetResources().AddTemplate(std::string(gm::GUIManager::kHeartFull), heart("Full"));
        engine.GetResources().AddTemplate(std::string(gm::GUIManager::kHeartEmpty), heart("Empty"));
        // The gauge test casts the level's hero to HealthyHero without a check, which holds only
        // because this template is in place before MakeLevel.
        heroTemplate = gm::Template{"Hero", [](GameObject& root) { root.AddComponent<HealthyHero>(); }};
        MakeLevel(0, "");
        GameObject& root = scene().CreateObject("HUD");
        root.AddComponent<gm::ui::Canvas>();
        gui = &root.AddComponent<gm::GUIManager>();
        gui->PointsText = Widget<gm::ui::Text>("Points");
        gui->TimeText = Widget<gm::ui::Text>("Time");
        gui->CoinsText = Widget<gm::ui::Text>("Coins");
        gui->HealthBar = Widget<gm::ui::Image>("Health");
        gui->InfectionMask = Widget<gm::ui::Image>("Infection");
        GameObject& hearts = scene().CreateObject("Hearts", &root);
        hearts.AddComponent<gm::ui::RectTransform>().SizeDelta = {300.0f, 50.0f};
        gui->HeartsContainer = hearts;
        gui->PauseScreen = scene().CreateObject("Pause", &root);
        // Hidden from the start, so that the first PauseOn has something to change.
        gui->PauseScreen->SetActive(false);
        Frames(1);
    }

    // Makes a child of the HUD object that carries a RectTransform and the wanted widget. It reads
    // gui, so it can't be called before SetUp has assigned that.
    template <typename W> W& Widget(const char* name)
    {
        GameObject& o = scene().CreateObject(name, &gui->GetGameObject());
        o.AddComponent<gm::ui::RectTransform>();
        return o.AddComponent<W>();
    }

    gm::GUIManager* gui = nullptr;
};

TEST_F(GUIManagerTest, TextsShowTheRunInTheirFormats)
{
    // Distances are rounded to whole metres with halves going up: 2.5 gives 3 and not the even 2,
    // while 1234.4 falls to 1234.
    struct Case
    {
        float distance;
        const char* shown;
    } distances[] = {{123.6f, "124 m"}, {0.0f, "0 m"}, {2.5f, "3 m"}, {1234.4f, "1234 m"}};
    for (const Case& c : distances)
    {
        level->DistanceTraveled = c.distance;
        gui->RefreshPoints();
        EXPECT_EQ(gui->PointsText->GetText(), c.shown);
    }
    // Times keep three decimals, zeros included, so 5 reads 5.000 and 59.8734 reads 59.873.
    struct TimeCase
    {
        float left;
        const char* shown;
    } times[] = {{5.0f, "5.000"}, {0.0f, "0.000"}, {59.8734f, "59.873"}};
    for (const TimeCase& c : times)
    {
        game->TimeLeft = c.left;
        gui->RefreshTimeLeft();
        EXPECT_EQ(gui->TimeText->GetText(), c.shown);
    }
    // No refresh is called here: adding coins has to bring the label up to date by itself.
    game->AddCoins(12);
    EXPECT_EQ(gui->CoinsText->GetText(), "12");
}

// The labels remember the value they show; each change, back to an earlier value too, still
// reaches them, and a label written over by something else gets its text back.
TEST_F(GUIManagerTest, TextsFollowEachChangeOfTheirValue)
{
    // The second row repeats the first, so the value holds between them. The later rows go back to
    // earlier values, drop the sign of a negative zero, sit on either side of a rounding step
    // (29.9995 reads 30.000, 29.9994 reads 29.999) and try long numbers up to the largest 32-bit
    // coin count.
    const struct
    {
        float distance, left;
        int32_t coins;
        const char *points, *time, *coinsShown;
    } steps[] = {
        {10.4f, 30.0f, 0, "10 m", "30.000", "0"},
        {10.4f, 30.0f, 0, "10 m", "30.000", "0"},
        {10.6f, 29.9995f, 3, "11 m", "30.000", "3"},
        {10.4f, 29.9994f, 0, "10 m", "29.999", "0"},
        {-0.0f, -0.0f, 0, "0 m", "0.000", "0"},
        {0.0f, 0.0f, -5, "0 m", "0.000", "-5"},
        {1e9f, 0.0005f, 2147483647, "1000000000 m", "0.001", "2147483647"},
    };
    for (const auto& step : steps)
    {
        level->DistanceTraveled = step.distance;
        game->TimeLeft = step.left;
        // Written straight to the field instead of through AddCoins, so the label changes only
        // when the refresh below is called.
        game->Coins = step.coins;
        // Runs twice for each step: once after the values were set, and once after the labels were
        // overwritten while the values stayed the same.
        const auto refreshAndCheck = [&]
        {
            gui->RefreshPoints();
            gui->RefreshTimeLeft();
            gui->RefreshCoins();
            EXPECT_EQ(gui->PointsText->GetText(), step.points) << step.distance;
            EXPECT_EQ(gui->TimeText->GetText(), step.time) << step.left;
            EXPECT_EQ(gui->CoinsText->GetText(), step.coinsShown) << step.coins;
        };
        refreshAndCheck();
        // A label written over by something else gets its text back, though its value held.
        gui->PointsText->SetText("x");
        gui->TimeText->SetText("x");
        gui->CoinsText->SetText("x");
        refreshAndCheck();
    }
}

// A scene without an entry in LevelTitles gives an empty label, not the scene's own name. The
// titled scene comes first, so the second case also proves that the earlier title is cleared.
TEST_F(GUIManagerTest, TheLevelTextShowsTheStretchsNameNeverTheScenes)
{
    gui->LevelText = Widget<gm::ui::Text>("Level");
    gui->LevelTitles = {{"GameScene", "ZOMBIE CITY"}};
    const std::pair<const char*, const char*> cases[] = {{"GameScene", "ZOMBIE CITY"}, {"BossArena", ""}};
    for (const auto& [scene, shown] : cases)
    {
        gui->SetLevelName(scene);
        EXPECT_EQ(gui->LevelText->GetText(), shown) << scene;
    }
}

// With 3 lives in total and 1 left, 3 − 1 = 2 empty hearts come first and the full one stands
// last. Going back to 3 must replace the row and not add to it, hence the child count.
TEST_F(GUIManagerTest, LostLivesAreTheFirstHeartsAndShowEmpty)
{
    game->TotalLives = 3;
    game->SetLives(1);
    Frames(1); // the old hearts go at the end of the frame
    std::vector<std::string> names;
    for (const gm::Transform* child : gui->HeartsContainer->GetTransform().Children())
        names.push_back(child->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Empty", "Empty", "Full"}));
    game->SetLives(3);
    Frames(1);
    EXPECT_EQ(gui->HeartsContainer->GetTransform().ChildCount(), 3u);
    EXPECT_EQ(gui->HeartsContainer->GetTransform().GetChild(0).GetGameObject().Name(), "Full");
}

// Health is divided by the total and may pass 1: 150 / 100 fills 1.5. The infection fill follows 1
// − left / 60, so 45 seconds give 0.25, and it stops at 0 when more than 60 are left, as with 80.
TEST_F(GUIManagerTest, GaugesShowHealthUnclampedAndInfectionFromTheTimer)
{
    auto* hero = static_cast<HealthyHero*>(Hero());
    game->SingletonPlayer = gm::Handle<gm::PlayableCharacter>(hero);
    hero->health = 150.0f;
    gui->RefreshPlayerHealth();
    EXPECT_FLOAT_EQ(gui->HealthBar->FillAmount, 1.5f);
    hero->health = 25.0f;
    gui->RefreshPlayerHealth();
    EXPECT_FLOAT_EQ(gui->HealthBar->FillAmount, 0.25f);

    struct Case
    {
        float left, fill;
    } cases[] = {{60.0f, 0.0f}, {45.0f, 0.25f}, {0.0f, 1.0f}, {80.0f, 0.0f}};
    for (const Case& c : cases)
    {
        game->TimeLeft = c.left;
        gui->RefreshPlayerInfection();
        EXPECT_FLOAT_EQ(gui->InfectionMask->FillAmount, c.fill) << c.left;
    }
}

// The events set the layer on or off and don't toggle it, so a repeated event changes nothing.
TEST_F(GUIManagerTest, ThePauseLayerFollowsThePauseEventsEvenTwiceInARow)
{
    for (const char* event : {"PauseOn", "PauseOn"})
    {
        engine.Events().Trigger(event);
        EXPECT_TRUE(gui->PauseScreen->ActiveSelf());
    }
    for (const char* event : {"PauseOff", "PauseOff"})
    {
        engine.Events().Trigger(event);
        EXPECT_FALSE(gui->PauseScreen->ActiveSelf());
    }
    // Pause() itself does toggle: the second call unpauses the game, and the layer goes away with
    // it.
    game->Pause();
    EXPECT_TRUE(gui->PauseScreen->ActiveSelf());
    game->Pause();
    EXPECT_FALSE(gui->PauseScreen->ActiveSelf());
}

// The HUD is looked up through IRunHud::Current(), which follows the active state of its object:
// null while that is off, and the same instance again once it is back on.
TEST_F(GUIManagerTest, TheRunFindsTheHudOnlyWhileItIsOn)
{
    EXPECT_EQ(gm::IRunHud::Current(), gui);
    gui->GetGameObject().SetActive(false);
    EXPECT_EQ(gm::IRunHud::Current(), nullptr);
    gui->GetGameObject().SetActive(true);
    EXPECT_EQ(gm::IRunHud::Current(), gui);
}
} // namespace
