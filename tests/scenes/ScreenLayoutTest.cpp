// Every screen a player meets, drawn at 100 % and at 150 % text: no label overflows its box or
// its panel, runs into another label, a picture or a button.
#include "ScreenLayout.h"

#include "persistence/CloudSavePanel.h"
#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/files/PlayerSettings.h"
#include "platform/frame/RenderPass.h"
#include "platform/sdl/Offscreen.h"
#include "platform/ui/Button.h"
#include "run/GameManager.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScenes.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace gm;

namespace
{
class ScreenLayoutTest : public EngineTest, public ::testing::WithParamInterface<int>
{
protected:
    Offscreen off{1920, 1080};
    RenderPass pass;

    void SetUp() override
    {
        ASSERT_TRUE(off.Glyphs().Ok()) << off.Glyphs().Error();
        engine.GetInput().SetScreenSize(1920, 1080);
        RegisterScenes(engine.Scenes());
        // The player's choice, where the game reads it when a scene starts.
        PlayerSettings chosen;
        chosen.textScalePercent = GetParam();
        ASSERT_TRUE(chosen.Save(engine.GetPaths().dataDir));
    }
    void TearDown() override
    {
        PlayerSettings::Current() = PlayerSettings{};
        EngineTest::TearDown();
    }

    GameObject& Find(std::string_view name)
    {
        GameObject* o = scene().Find(name);
        if (!o)
            throw std::runtime_error("no object " + std::string(name));
        return *o;
    }
    // Draws a frame and checks what is drawn under `root`.
    void ExpectTidy(const GameObject& root, std::string_view what)
    {
        Frames(1);
        pass.Render(engine, off.Renderer());
        const screen_layout::Screen screen(root);
        EXPECT_FALSE(screen.texts.empty()) << what << " draws no text";
        for (const std::string& fault : screen.Faults())
            ADD_FAILURE() << what << " at " << GetParam() << " %: " << fault;
    }
};

TEST_P(ScreenLayoutTest, TheMenuAndEachOfItsWindows)
{
    engine.Scenes().BuildNow(kMainMenuSceneName);
    Frames(2);
    GameObject& menu = Find("Menu");
    ExpectTidy(menu, "the menu");

    // Signed in, the cloud buttons take the sign-in button's place.
    auto& cloud = static_cast<ScriptedGameServices&>(engine.Services().GameServices());
    Find("SignIn").GetComponent<ui::Button>()->OnClick.Invoke();
    Frames(3);
    ASSERT_TRUE(Find("CloudSavePanel").ActiveInHierarchy());
    ExpectTidy(menu, "the signed-in menu");
    // An upload, then the download of it: the comparison of the two saves, dated.
    SaveManager::Instance()->ModifyCoins(25);
    engine.RunFlushHooks();
    cloud.PickerAnswers.push_back(std::string());
    Find("Upload").GetComponent<ui::Button>()->OnClick.Invoke();
    Frames(3);
    ExpectTidy(menu, "the menu after an upload");
    cloud.PickerAnswers.push_back(std::string("Save.dat"));
    Find("Download").GetComponent<ui::Button>()->OnClick.Invoke();
    Frames(3);
    ExpectTidy(Find("CloudSaveComparison"), "the cloud save comparison");
    Find("CloudSavePanel").GetComponent<CloudSavePanel>()->CancelDownload();
    Frames(1);

    GameObject& daily = Find("DailyRewardsWindow");
    daily.SetActive(true);
    for (const char* card : {"Free", "Bonus"})
        ExpectTidy(*daily.FindChild("Panel")->FindChild(card), card);
    daily.SetActive(false);
    for (const char* name :
         {"StoreWindow", "CoinPacksWindow", "StatisticsWindow", "SettingsWindow", "ControlsWindow",
          "ConfirmPurchase", "PurchaseFailed", "NotEnoughCoins", "CoinGunUnlocked", "QuitWindow"})
    {
        GameObject& window = Find(name);
        window.SetActive(true);
        Frames(1);
        ExpectTidy(*window.FindChild("Panel"), name);
        window.SetActive(false);
    }
}

// One run from its HUD through the revive screen to the result panel's tabs, then the boost
// panel of the next run.
TEST_P(ScreenLayoutTest, TheHudAndTheScreensAroundARun)
{
    engine.Scenes().BuildNow(kGameSceneName);
    Frames(150);
    GameObject& hud = Find("Root");
    ExpectTidy(hud, "the HUD");
    EXPECT_NE(hud.FindChild("LevelName")->GetComponent<ui::Text>()->GetText(), kGameSceneName);
    // The readouts follow the player's text size, all the way.
    for (const char* readout : {"Distance", "Coins", "Timer", "PlayerName"})
    {
        const auto* text = hud.FindChild(readout)->GetComponent<ui::Text>();
        ASSERT_NE(text, nullptr) << readout;
        EXPECT_NEAR(text->DrawnTextScale(), GetParam() / 100.0f, 0.01f)
            << readout << " \"" << text->GetText() << "\"";
    }

    auto* game = GameManager::Registered();
    for (int i = 0; i < 2000 && game->Status != GameManager::GameStatus::LifeLost; ++i)
        Frames(1);
    ASSERT_EQ(game->Status, GameManager::GameStatus::LifeLost);
    Frames(10);
    ExpectTidy(*Find("ReviveScreen").FindChild("Panel"), "the revive screen");

    for (int i = 0; i < 600 && game->Status != GameManager::GameStatus::GameOver; ++i)
        Frames(1);
    Frames(30);
    GameObject& results = *Find("GameOverScreen").FindChild("Panel");
    ExpectTidy(results, "the result panel");
    for (const char* tab : {"TopTenTab", "KilledByTab", "RunTab"})
    {
        results.FindChild(tab)->GetComponent<ui::Button>()->OnClick.Invoke();
        ExpectTidy(results, tab);
    }

    results.FindChild("Retry")->GetComponent<ui::Button>()->OnClick.Invoke();
    for (int i = 0;
         i < 120 && !(scene().Find("BoostPanel") && scene().Find("BoostPanel")->ActiveInHierarchy()); ++i)
        Frames(1);
    GameObject& boosts = *Find("BoostPanel").FindChild("Panel");
    ExpectTidy(boosts, "the boost panel");
    // The countdown's seconds keep inside the ring of the dial, clear of its rim.
    const GameObject& dial = *boosts.FindChild("CountDown");
    const Rect ring = dial.GetComponent<ui::RectTransform>()->CanvasRect();
    const Rect inside{ring.x + ring.width * 0.15f, ring.y + ring.height * 0.15f, ring.width * 0.7f,
                      ring.height * 0.7f};
    const auto* seconds = dial.FindChild("Seconds")->GetComponent<ui::Text>();
    ASSERT_FALSE(seconds->GetText().empty());
    EXPECT_TRUE(screen_layout::Inside(seconds->DrawnBounds(), inside)) << seconds->GetText();
}

INSTANTIATE_TEST_SUITE_P(TextSizes, ScreenLayoutTest, ::testing::Values(100, 150),
                         [](const ::testing::TestParamInfo<int>& p)
                         { return "Text" + std::to_string(p.param); });
} // namespace
