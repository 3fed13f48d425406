// The services scene wired up: its buttons reach the services, and the sign-in button and the
// cloud panel take turns.
#include "scenes/ServicesScene.h"

#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ScriptedAdService.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/services/ScriptedPurchaseService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "scenes/ServicesDemo.h"
#include "services/AdManager.h"
#include "support/EngineFixture.h"

namespace
{
// Builds the real services scene for each test and drives it through its buttons, then reads the
// result from the save, the scripted services or the status line.
class ServicesSceneTest : public EngineTest
{
protected:
    void SetUp() override
    {
        gm::RegisterScenes(engine.Scenes());
        engine.Scenes().BuildNow(gm::kServicesSceneName);
        Frames(2);
    }
    // Finds the active object named label plus "Button", so "Upload" looks for "UploadButton".
    // Inactive matches are passed over, and if several are active the last one is clicked.
    void Click(const std::string& label)
    {
        gm::GameObject* o = nullptr;
        for (const auto& object : engine.Objects())
            if (object->Name() == label + "Button" && object->ActiveInHierarchy())
                o = object.get();
        // A failed assertion leaves only Click, so the test goes on with its next line.
        ASSERT_NE(o, nullptr) << label;
        o->GetComponent<gm::ui::Button>()->OnClick.Invoke();
        Frames(4);
    }
    // The cast is unchecked: it holds only while the engine's game services are the scripted ones.
    gm::ScriptedGameServices& Cloud()
    {
        return static_cast<gm::ScriptedGameServices&>(engine.Services().GameServices());
    }
};

TEST_F(ServicesSceneTest, ARewardedAdvertGrantsOnceAndCountsInTheSave)
{
    Click("Show a rewarded advert");
    EXPECT_EQ(gm::SaveManager::Instance()->GetAdsPlayed(), 1);
    auto& ads = static_cast<gm::ScriptedAdService&>(engine.Services().Ads());
    // A skipped advert must leave the count at 1.
    ads.Script(gm::ScriptedAdService::Outcome::Skipped);
    Click("Show a rewarded advert");
    EXPECT_EQ(gm::SaveManager::Instance()->GetAdsPlayed(), 1);
    EXPECT_FLOAT_EQ(gm::AdManager::Instance()->MinIntervalSec, gm::kServicesSceneAdIntervalSec);
}

TEST_F(ServicesSceneTest, BuyingCoinsAddsThemAndConfirmsThePurchase)
{
    const int32_t before = gm::SaveManager::Instance()->GetCoins();
    Click("Buy 1000 coins");
    EXPECT_EQ(gm::SaveManager::Instance()->GetCoins(), before + 1000);
    auto& store = static_cast<gm::ScriptedPurchaseService&>(engine.Services().Purchases());
    // Coins alone do not prove the purchase was confirmed; nothing may be left pending either.
    EXPECT_TRUE(store.Pending().empty());
}

// The status line tells what happened last, in the words of the game's own pack.
TEST_F(ServicesSceneTest, TheStatusLineSaysWhatHappenedLast)
{
    const gm::ui::Text& status =
        *engine.ActiveScene().Find("ServicesDemo")->GetComponent<gm::ServicesDemo>()->LastResult;
    // Waits out the interval between adverts at 30 frames a second, plus two frames: 10 seconds
    // would make 302.
    Frames(static_cast<int>(gm::kServicesSceneAdIntervalSec * 30.0f) + 2);
    Click("Show an interstitial");
    EXPECT_EQ(status.GetText(), "Interstitial closed");

    auto& store = static_cast<gm::ScriptedPurchaseService&>(engine.Services().Purchases());
    store.Script(gm::PurchaseFailureReason::PaymentDeclined);
    Click("Buy 1000 coins");
    EXPECT_EQ(status.GetText(), "1,000 coins not bought: The payment was declined.");
    // Nothing is scripted again here, so this purchase succeeds: the declined payment applied to
    // one purchase only.
    Click("Buy 1000 coins");
    EXPECT_EQ(status.GetText(), "Bought 1,000 coins");
}

TEST_F(ServicesSceneTest, SigningInShowsTheCloudPanelWhoseUploadFillsASlot)
{
    Click("Sign in");
    // Queued before the click, so that the answer is there when the upload asks for a slot.
    Cloud().PickerAnswers.push_back(std::string());
    Click("Upload");
    EXPECT_TRUE(Cloud().Slots.contains("Save.dat"));
    // Click needs an active button, so the second sign-in passes only if signing out brought its
    // button back.
    Click("Sign out");
    Click("Sign in"); // it is back
}
} // namespace
