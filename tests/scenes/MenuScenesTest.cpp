// The logo and menu scenes as built: the managers every start needs, the menu's windows and
// lists filled from the catalogue, a run that follows the menu under the dispatched robot and
// a retry under a new one.
#include "scenes/MenuScenes.h"

#include "economy/DailyRewardPanel.h"
#include "economy/IAPManager.h"
#include "economy/StoreItemLister.h"
#include "economy/StoreItemManager.h"
#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/HintMemory.h"
#include "run/LevelManager.h"
#include "sceneflow/MainMenuLogic.h"
#include "scenes/GameScene.h"
#include "support/EngineFixture.h"

namespace
{
// Only registers the scenes in SetUp; each test builds the one it starts from, since the logo, the
// menu and the run that follows them differ in where they begin.
class MenuScenesTest : public EngineTest
{
protected:
    void SetUp() override { gm::RegisterScenes(engine.Scenes()); }
    // Hands back a reference, so the name must belong to an object in the current scene.
    gm::GameObject& Find(std::string_view name)
    {
        gm::GameObject* o = scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

TEST_F(MenuScenesTest, TheLogoHoldsTheAppsManagersAndLoadsTheMenu)
{
    engine.Scenes().BuildNow(gm::kLogoSceneName);
    Frames(1);
    EXPECT_NE(gm::SaveManager::Registered(), nullptr);
    ASSERT_NE(gm::StoreItemManager::Registered(), nullptr);
    EXPECT_NE(gm::IAPManager::Registered(), nullptr);
    EXPECT_NE(gm::StoreItemManager::Registered()->Find("boost_revive"), nullptr);
    // Waits on the engine's clock instead of a frame count. No input is given, so the logo has to
    // move on to the menu by itself.
    while (engine.GetTime().Now() < 10.1f)
        Frames(1);
    EXPECT_EQ(scene().Name(), gm::kMainMenuSceneName);
}

TEST_F(MenuScenesTest, TheMenusWindowsAreFilledFromTheCatalogue)
{
    engine.Scenes().BuildNow(gm::kMainMenuSceneName);
    Frames(2);
    const char* windows[] = {"StoreWindow", "CoinPacksWindow", "DailyRewardsWindow", "StatisticsWindow",
                             "SettingsWindow"};
    for (const char* name : windows)
    {
        gm::GameObject& window = Find(name);
        EXPECT_FALSE(window.ActiveSelf()) << name;
        window.SetActive(true);
    }
    Frames(2);
    const auto* boosts = Find("Boosts").FindChild("Content");
    ASSERT_NE(boosts, nullptr);
    EXPECT_EQ(boosts->GetTransform().Children().size(), 5u);
    EXPECT_EQ(Find("Weapons").FindChild("Content")->GetTransform().Children().size(), 1u);
    EXPECT_EQ(Find("Packs").FindChild("Content")->GetTransform().Children().size(), 3u);
    EXPECT_NE(scene().Find("DailyRewardsWindow")->GetComponentInChildren<gm::DailyRewardPanel>(), nullptr);

    // Where coins are spent or bought, the balance is in sight and follows the save.
    gm::SaveManager::Instance()->ModifyCoins(1234);
    Frames(1);
    for (const char* name : {"StoreWindow", "CoinPacksWindow"})
    {
        const gm::GameObject* balance = Find(name).FindChild("Panel/Balance/Coins");
        ASSERT_NE(balance, nullptr) << name;
        EXPECT_EQ(balance->GetComponent<gm::ui::Text>()->GetText(), "1234") << name;
    }
}

// QUIT and Escape (the phone's back key) ask first; only the answer QUIT ends the game, and a
// window's Escape still only closes that window.
TEST_F(MenuScenesTest, QuittingFromTheMenuAsksFirst)
{
    engine.Scenes().BuildNow(gm::kMainMenuSceneName);
    engine.GetInput().SetScreenSize(1920, 1080);
    Frames(2);
    gm::ScriptedInput keys;
    engine.GetInput().SetBackend(&keys);
    auto escape = [&]
    {
        const uint64_t now = engine.GetTime().FrameCount();
        keys.Press(now + 1, "UiCancel");
        keys.Release(now + 2, "UiCancel");
        Frames(4);
    };
    gm::GameObject& question = Find("QuitWindow");
    gm::GameObject& settings = Find("SettingsWindow");

    settings.SetActive(true);
    Frames(1);
    escape();
    EXPECT_FALSE(settings.ActiveSelf()) << "Escape closes the open window";
    EXPECT_FALSE(question.ActiveSelf()) << "and asks nothing";

    escape();
    EXPECT_TRUE(question.ActiveSelf()) << "Escape on the menu asks";
    EXPECT_FALSE(engine.QuitRequested());
    // Enter works the focused answer, which is the safe one.
    const uint64_t now = engine.GetTime().FrameCount();
    keys.Press(now + 1, "UiSubmit");
    keys.Release(now + 2, "UiSubmit");
    Frames(4);
    EXPECT_FALSE(question.ActiveSelf()) << "Enter after Escape stays";
    EXPECT_FALSE(engine.QuitRequested());
    escape();
    ASSERT_TRUE(question.ActiveSelf());
    escape();
    EXPECT_FALSE(question.ActiveSelf()) << "a second Escape stays";
    EXPECT_FALSE(engine.QuitRequested());

    Find("QUIT").GetComponent<gm::ui::Button>()->OnClick.Invoke();
    Frames(1);
    ASSERT_TRUE(question.ActiveSelf());
    question.FindChild("Panel/Quit")->GetComponent<gm::ui::Button>()->OnClick.Invoke();
    EXPECT_TRUE(engine.QuitRequested());
    engine.GetInput().SetBackend(nullptr);
}

// The coin gun is no weapon drop: the store's announcement sends the player where the results'
// one does, to the boost panel.
TEST_F(MenuScenesTest, TheStoresCoinGunAnnouncementSaysWhereToPickIt)
{
    engine.Scenes().BuildNow(gm::kMainMenuSceneName);
    Frames(1);
    gm::GameObject* text = Find("CoinGunUnlocked").FindChild("Panel")->FindChild("Text");
    ASSERT_NE(text, nullptr);
    const std::string said = text->GetComponent<gm::ui::Text>()->GetText();
    EXPECT_NE(said.find("boost panel"), std::string::npos) << said;
    EXPECT_EQ(said.find("drop"), std::string::npos) << said;
}

// The caption is right-aligned and the digits left-aligned in boxes apart, so neither runs
// into the other whatever the text size ("NEXT REWARDS IN08:51:01").
TEST_F(MenuScenesTest, TheDailyCountdownStandsApartFromItsCaption)
{
    engine.Scenes().BuildNow(gm::kMainMenuSceneName);
    Frames(1);
    gm::GameObject& row = *Find("DailyRewardsWindow").FindChild("Panel")->FindChild("NextRewards");
    const gm::Rect caption = row.FindChild("Caption")->GetComponent<gm::ui::RectTransform>()->CanvasRect();
    const gm::Rect digits = row.FindChild("Countdown")->GetComponent<gm::ui::RectTransform>()->CanvasRect();
    EXPECT_LE(caption.x + caption.width + 10.0f, digits.x);
    EXPECT_EQ(row.FindChild("Caption")->GetComponent<gm::ui::Text>()->Align,
              gm::ui::Text::Alignment::MiddleRight);
    EXPECT_EQ(row.FindChild("Countdown")->GetComponent<gm::ui::Text>()->Align,
              gm::ui::Text::Alignment::MiddleLeft);
}

TEST_F(MenuScenesTest, ARunFromTheMenuKeepsTheDispatchedRobotAndARetryGetsANewOne)
{
    engine.Scenes().BuildNow(gm::kMainMenuSceneName);
    Frames(30);
    auto* menu = engine.FindObjectOfType<gm::MainMenuLogic>();
    ASSERT_NE(menu, nullptr);
    menu->Play();
    menu->Skip();
    menu->Skip();
    Frames(3);
    ASSERT_EQ(scene().Name(), gm::kGameSceneName);
    gm::SaveManager* save = gm::SaveManager::Registered();
    const std::string dispatched = *save->GetPlayerName();
    EXPECT_NE(dispatched.find("-01"), std::string::npos);

    // The run ends; a retry reloads the game scene without the menu.
    save->UpdateRecords(12.0f, 0, {}, nullptr, 0);
    gm::LevelManager::Registered()->GameOverAction();
    Frames(40);
    ASSERT_EQ(scene().Name(), gm::kGameSceneName);
    const std::string retry = *save->GetPlayerName();
    EXPECT_NE(retry, dispatched);
    EXPECT_EQ(retry.substr(6), "-02");
}

TEST_F(MenuScenesTest, TheSettingsShowTheFirstRunHintsAgain)
{
    gm::HintMemory learned;
    learned.Learn(gm::Hint::Lift);
    learned.Learn(gm::Hint::BossBriefing);
    ASSERT_TRUE(learned.Save(engine.GetPaths().dataDir));
    engine.Scenes().BuildNow(gm::kMainMenuSceneName);
    Frames(2);
    gm::GameObject& button = Find("ShowHints");
    button.GetComponent<gm::ui::Button>()->OnClick.Invoke();
    EXPECT_FALSE(gm::HintMemory::Load(engine.GetPaths().dataDir).AnyLearned());
    EXPECT_EQ(button.GetComponentInChildren<gm::ui::Text>(true)->GetText(), "HINTS WILL SHOW");
}
} // namespace
