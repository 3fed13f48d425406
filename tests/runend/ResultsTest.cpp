// The result panel (title, the three lists, the coin-gun unlock) and the statistics screen.
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "runend/InGameResultPanel.h"
#include "runend/ResultBox.h"
#include "runend/StatsScreen.h"
#include "scenes/RunEndScreens.h"
#include "support/RunEndFixture.h"

namespace runend_test
{
namespace
{
// Sets up a save, a run and the run-end layers on a canvas, as far as the panels need them. Tests
// feed the panel through SetSessionResult or the save, then compare the texts it shows.
class ResultsTest : public RunEndTest
{
protected:
    void SetUp() override
    {
        RunEndTest::SetUp();
        MakeServices();
        MakeRun();
        canvas = &engine.ActiveScene().CreateObject("Canvas");
        canvas->AddComponent<gm::ui::Canvas>();
        layers = gm::AddRunEndLayers(*canvas);
        // One frame lets the newly made objects start before a test opens a layer.
        Frames(1);
    }
    // The game-over layer up, as the end of a run opens it.
    gm::InGameResultPanel& Panel()
    {
        layers.gameOverScreen->SetActive(true);
        return *layers.resultPanel;
    }
    // The lines of the list as shown, with the icon each lights (or none).
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (gm::Transform* child : layers.resultPanel->Scroller->GetTransform().Children())
        {
            gm::GameObject& line = child->GetGameObject();
            // Hidden children of the scroller are not part of the list the player sees, so they
            // are left out.
            if (!line.ActiveSelf())
                continue;
            auto* box = line.GetComponent<gm::ResultBox>();
            std::string text = box->Text->GetText();
            // Every lit icon adds its type's number to the text. A line with two icons lit would
            // carry two tags and fail an exact comparison.
            for (const auto& pair : box->DamageSourceIconPair)
                if (pair.Object->ActiveSelf())
                    text += " [" + std::to_string(static_cast<int>(pair.DamageType)) + "]";
            lines.push_back(text);
        }
        return lines;
    }
    // The keys are the addresses of the shared DamageSource objects, and the table's order is the
    // order in which the lines are expected.
    static gm::EnemyKillTable Kills(int green, int blue, int drones, int bosses)
    {
        return {{&gm::DamageSource::GreenZombie(), green},
                {&gm::DamageSource::BlueZombie(), blue},
                {&gm::DamageSource::SecurityDrone(), drones},
                {&gm::DamageSource::MiniBoss(), bosses}};
    }
    // A run of a newly dispatched robot, booked into the save; its designation.
    std::string Book(float distance, const std::string* killer = nullptr)
    {
        // A new name has to be generated first, so that the record is booked under this run's
        // robot and not the one before it. A null killer books a run without a cause of death.
        const std::string name = save->GenerateNewPlayerName();
        save->UpdateRecords(distance, 0, {}, killer, 1000);
        return name;
    }

    gm::GameObject* canvas = nullptr;
    gm::RunEndLayers layers;
};

TEST_F(ResultsTest, TheTitleSumsUpTheRun)
{
    struct Case
    {
        float distance;
        int kills, coins;
        const char* title;
    };
    // 1234567.125 fits a float exactly, so the expected .13 shows that a half is rounded up. The
    // kill table is all zeros while the title says 7 or 12, so the title uses the count passed in
    // and not the table's sum.
    for (const Case& c : {Case{1234.5f, 7, 40, "Distance traveled: 1,234.50m\nKills: 7\nCoins: 40"},
                          Case{0.0f, 0, 0, "Distance traveled: 0.00m\nKills: 0\nCoins: 0"},
                          Case{1234567.125f, 12, 3, "Distance traveled: 1,234,567.13m\nKills: 12\nCoins: 3"}})
    {
        Panel().SetSessionResult(c.distance, c.kills, c.coins, Kills(0, 0, 0, 0));
        EXPECT_EQ(layers.resultPanel->Title->GetText(), c.title);
    }
}

TEST_F(ResultsTest, TheRunsKillsAreListedByKindWithTheirIcons)
{
    Panel().SetSessionResult(10.0f, 15, 0, Kills(12, 2, 1, 0));
    // A kind without kills still gets its line, here the Mini Boss with 0.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Vom Zom: 12 [1]", "Bonehead Zom: 2 [2]",
                                                 "Security Drone: 1 [3]", "Mini Boss: 0 [4]"}));
    // Switching views and back reads the same run again, with the old lines gone.
    Panel().ShowTopTen();
    Panel().ShowSessionResults();
    // Four lines, not eight: the list is rebuilt on each switch, not added to.
    EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(ResultsTest, TheTopTenIsListedInRankOrder)
{
    // The declarators are initialised left to right, so the runs are booked in the order of their
    // names here.
    const std::string first = Book(100.25f), second = Book(1234.5f), third = Book(512.0f);
    EXPECT_EQ(third.substr(third.size() - 3), "-03");
    Panel().ShowTopTen();
    // Longest first, whatever the booking order. Distances here have no thousands separator and no
    // trailing zeros, unlike the title: 1234.5 m and 512 m.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{second + ": 1234.5 m", third + ": 512 m", first + ": 100.25 m"}));
}

// The tab of the view shown is lit, through each tap and after a new run fills the panel.
TEST_F(ResultsTest, TheTabOfTheViewShownIsLit)
{
    gm::InGameResultPanel& panel = Panel();
    using View = gm::InGameResultPanel::View;
    // Reads the tabs by colour, in order, so a test sees both that the right one is lit and that
    // the others are not.
    auto lit = [&]
    {
        std::vector<bool> on;
        for (const auto& tab : panel.Tabs)
            on.push_back(tab->Color == panel.SelectedTabColor);
        return on;
    };
    // If the two colours were equal, lit() would report every tab as lit.
    ASSERT_NE(panel.TabColor, panel.SelectedTabColor);
    // The order matters: each tap leaves the view of the case before it, so a tap that did nothing
    // would be noticed.
    const struct
    {
        void (gm::InGameResultPanel::*tap)();
        View shown;
        std::vector<bool> lit;
    } cases[] = {
        {&gm::InGameResultPanel::ShowTopTen, View::TopTen, {false, true, false}},
        {&gm::InGameResultPanel::ShowDeathStats, View::KilledBy, {false, false, true}},
        {&gm::InGameResultPanel::ShowSessionResults, View::ThisRun, {true, false, false}},
    };
    for (const auto& c : cases)
    {
        (panel.*c.tap)();
        EXPECT_EQ(panel.Shown(), c.shown);
        EXPECT_EQ(lit(), c.lit);
    }
    // Moves away from the run's view first, so that SetSessionResult has to bring it back and
    // light its tab.
    panel.ShowDeathStats();
    panel.SetSessionResult(10.0f, 0, 0, Kills(0, 0, 0, 0));
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
}

TEST_F(ResultsTest, WhatKilledTheRobotsLeavesOutKillersThisGameDoesNotKnow)
{
    const std::string drone = "security_drone", old = "old_laser_grid", infection = "infection";
    Book(1.0f, &drone);
    Book(2.0f, &old); // a save from another version of the game
    Book(3.0f, &drone);
    Book(4.0f, &infection);
    // The unknown killer is in the save's table, so leaving it out happens when the list is shown
    // and the save keeps its entry.
    ASSERT_EQ(save->GetKilledBy().size(), 3u);
    Panel().ShowDeathStats();
    // The two drone deaths are summed into one line; the 2 m run killed by the unknown source has
    // none.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Security Drone: 2 [3]", "Infection: 1 [7]"}));
}

TEST_F(ResultsTest, EmptyTablesGiveEmptyLists)
{
    Panel().ShowTopTen();
    EXPECT_TRUE(Lines().empty());
    Panel().ShowDeathStats();
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ResultsTest, TheCoinGunUnlocksOnceAtTheThreshold)
{
    EXPECT_EQ(store->CoinGunUnlocksAt, 50000);
    // One coin short of the threshold, so nothing may unlock yet.
    save->ModifyCoins(49999);
    Panel().SetSessionResult(1.0f, 0, 0, Kills(0, 0, 0, 0));
    EXPECT_FALSE(save->IsCoinGunUnlocked());
    EXPECT_FALSE(layers.resultPanel->CoinGunUnlockScreen->ActiveSelf());

    // Exactly 50000 is enough. The total in the save decides, not the run's coins passed to
    // SetSessionResult.
    save->ModifyCoins(1);
    Panel().SetSessionResult(1.0f, 0, 1, Kills(0, 0, 0, 0));
    EXPECT_TRUE(save->IsCoinGunUnlocked());
    EXPECT_TRUE(layers.resultPanel->CoinGunUnlockScreen->ActiveSelf());

    // Closed by hand, so that a second announcement would show up as the screen being active
    // again.
    layers.resultPanel->CoinGunUnlockScreen->SetActive(false);
    Panel().SetSessionResult(1.0f, 0, 1, Kills(0, 0, 0, 0));
    EXPECT_FALSE(layers.resultPanel->CoinGunUnlockScreen->ActiveSelf()) << "announced once";
}

TEST_F(ResultsTest, ThePanelHoldsTheWorldAndForgetsTheLastWeapon)
{
    // This is a static that outlives a test, so it is set here and must be empty once the panel
    // has opened.
    gm::Player::LastUsedWeapon = gm::Player::WeaponChoice{"Laser", 3};
    game->MovingPanelPaused = true;
    Panel();
    EXPECT_TRUE(game->MovingPaused);
    EXPECT_EQ(game->Status, gm::GameManager::GameStatus::GameOver);
    EXPECT_FALSE(gm::Player::LastUsedWeapon.has_value());
    // Closing the layer releases the panel pause that was set before it opened.
    layers.gameOverScreen->SetActive(false);
    EXPECT_FALSE(game->MovingPanelPaused);
}

TEST_F(ResultsTest, AResultLineShowsOnlyTheIconOfItsType)
{
    gm::Scene& s = engine.ActiveScene();
    gm::GameObject& line = s.CreateObject("Line");
    gm::GameObject& first = s.CreateObject("First", &line);
    gm::GameObject& second = s.CreateObject("Second", &line);
    auto& text = s.CreateObject("Text", &line).AddComponent<gm::ui::Text>();
    auto& box = line.AddConfigured<gm::ResultBox>(
        [&](gm::ResultBox& b)
        {
            b.Text = text;
            // Both pairs have the same type on purpose, to settle which of them is lit.
            b.DamageSourceIconPair = {{gm::DamageSource::Type::Rocket, first.GetHandle()},
                                      {gm::DamageSource::Type::Rocket, second.GetHandle()}};
        });
    // No frame has run since the box was added, so it hides its icons as part of being added.
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
    box.UpdateText("Barricade: 2", gm::DamageSource::Type::Barricade);
    EXPECT_EQ(text.GetText(), "Barricade: 2");
    EXPECT_FALSE(first.ActiveSelf() || second.ActiveSelf()) << "no icon for that type";
    box.UpdateText("Rocket: 1", gm::DamageSource::Type::Rocket);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf()) << "the later pair of a type wins";
}

TEST_F(ResultsTest, StatisticsShowLifetimeTotalsAndBests)
{
    gm::GameObject& window = engine.ActiveScene().CreateObject("Window", canvas);
    // Hidden before the screen is added, so the screen first fills its texts when the window
    // opens, with its setup complete.
    window.SetActive(false);
    gm::GameObject& stats = gm::AddStatsScreen(window, 0.0f);
    auto& screen = *stats.GetComponent<gm::StatsScreen>();
    auto texts = [](const std::vector<gm::Handle<gm::ui::Text>>& list)
    {
        std::vector<std::string> out;
        for (const auto& t : list)
            out.push_back(t->GetText());
        return out;
    };
    window.SetActive(true);
    EXPECT_EQ(texts(screen.Totals),
              (std::vector<std::string>{"Vom Zom Kills: 0", "Bonehead Zom Kills: 0",
                                        "Security Drone Kills: 0", "Mini Boss Kills: 0"}));
    EXPECT_EQ(texts(screen.Bests), texts(screen.Totals)) << "a new save shows 0 everywhere";

    // The texts are filled on opening, so the window is closed while the save changes and opened
    // again to show the new numbers.
    window.SetActive(false);
    gm::IntTable first, second;
    first.Set("green_zombie", 7);
    first.Set("mini_boss", 1);
    second.Set("green_zombie", 3);
    second.Set("blue_zombie", 4);
    save->UpdateRecords(10.0f, 0, first, nullptr, 1000);
    save->UpdateRecords(10.0f, 0, second, nullptr, 1000);
    window.SetActive(true);
    // Totals add up over the runs and bests take the larger one: the green kind had 7 and 3, which
    // gives 10 here and 7 below. Kinds missing from a run's table count as 0.
    EXPECT_EQ(texts(screen.Totals),
              (std::vector<std::string>{"Vom Zom Kills: 10", "Bonehead Zom Kills: 4",
                                        "Security Drone Kills: 0", "Mini Boss Kills: 1"}));
    EXPECT_EQ(texts(screen.Bests),
              (std::vector<std::string>{"Vom Zom Kills: 7", "Bonehead Zom Kills: 4",
                                        "Security Drone Kills: 0", "Mini Boss Kills: 1"}));
}

TEST_F(ResultsTest, StatisticsWithShorterTextListsLeaveTheLaterKindsOut)
{
    gm::Scene& s = engine.ActiveScene();
    gm::GameObject& object = s.CreateObject("Stats");
    // Inactive until both lists are set, so that enabling the screen already finds its texts.
    object.SetActive(false);
    auto& total = s.CreateObject("Total", &object).AddComponent<gm::ui::Text>();
    auto& best = s.CreateObject("Best", &object).AddComponent<gm::ui::Text>();
    object.AddConfigured<gm::StatsScreen>(
        [&](gm::StatsScreen& screen)
        {
            // One text for each list, so only the first kind has a place. The remaining kinds must
            // be skipped without reaching past the end of the list.
            screen.Totals = {total};
            screen.Bests = {best};
        });
    object.SetActive(true);
    EXPECT_EQ(total.GetText(), "Vom Zom Kills: 0");
    EXPECT_EQ(best.GetText(), "Vom Zom Kills: 0");
}
} // namespace
} // namespace runend_test
