// The desktop purchase services: the dialog's three answers, reasons for what cannot be
// sold, and a purchase paid for but not confirmed before a crash coming back at the next start.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/DialogPurchaseService.h"
#include "platform/services/ScriptedPurchaseService.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace gm
{
namespace
{
// Turns each store callback into one line of text, so that a test can compare what arrived, and in
// which order, with a single list. A declined purchase of coins_big, for example, reads "failed
// coins_big PaymentDeclined".
struct PurchaseHeard : IPurchaseListener
{
    std::vector<std::string> log;
    std::string lastTransaction;
    void OnInitialized() override { log.push_back("initialised"); }
    void OnInitializeFailed(std::string_view r) override { log.push_back("init failed " + std::string(r)); }
    void OnPurchaseComplete(std::string_view p, std::string_view t) override
    {
        log.push_back("complete " + std::string(p));
        // Copied out of the view, because the test passes it to ConfirmPendingPurchase after this
        // callback has returned. Only the latest id is kept.
        lastTransaction = std::string(t);
    }
    void OnPurchaseFailed(std::string_view p, PurchaseFailureReason r) override
    {
        log.push_back("failed " + std::string(p) + " " + std::string(PurchaseFailureReasonName(r)));
    }
};
using Log = std::vector<std::string>;
const std::vector<ProductDefinition> kProducts{{"coins_small", ProductType::Consumable, ""},
                                               {"coins_big", ProductType::Consumable, "5,000 coins"}};

class PurchaseServiceTest : public EngineTest
{
protected:
    std::filesystem::path PendingFile() { return engine.GetPaths().dataDir / "purchases.pending.json"; }
    // Each call builds a new service over the same pending file, so a second call within a test
    // stands for a restart of the game. The one Update lets the answers to Init arrive, which is
    // why the log already holds "initialised" on return.
    std::unique_ptr<DialogPurchaseService> Store()
    {
        // Only coins_big is given a price here, so that coins_small can show the fallback to
        // kDefaultPrice.
        auto store = std::make_unique<DialogPurchaseService>(
            engine, engine.Clock(), PendingFile(),
            std::map<std::string, std::string, std::less<>>{{"coins_big", "4,99 €"}});
        store->Init(kProducts, &heard);
        store->Update(0.0f);
        return store;
    }
    // The stores keep a pointer to this listener. As a fixture member it outlives the stores,
    // which are locals of the test bodies.
    PurchaseHeard heard;
};

TEST_F(PurchaseServiceTest, TheDialogsAnswersEndThePurchaseAFrameLater)
{
    auto store = Store();
    EXPECT_EQ(heard.log, (Log{"initialised"}));
    EXPECT_EQ(store->LocalizedPrice("coins_big"), "4,99 €");
    EXPECT_EQ(store->LocalizedPrice("coins_small"), PurchaseServiceBase::kDefaultPrice);
    EXPECT_EQ(store->LocalizedPrice("coins_unknown"), std::nullopt);

    // Buy comes first and is never confirmed, so the later passes also show that an unconfirmed
    // purchase does not stop the dialog from opening again for the same product.
    const std::pair<DialogPurchaseService::Answer, const char*> answers[] = {
        {DialogPurchaseService::Answer::Buy, "complete coins_big"},
        {DialogPurchaseService::Answer::Decline, "failed coins_big PaymentDeclined"},
        {DialogPurchaseService::Answer::Cancel, "failed coins_big UserCancelled"},
    };
    for (const auto& [answer, expected] : answers)
    {
        heard.log.clear();
        store->Buy("coins_big");
        EXPECT_TRUE(store->IsAsking());
        EXPECT_NE(engine.PersistentScene().Find("PurchaseDialog"), nullptr);
        EXPECT_TRUE(store->Choose(answer));
        // Choose only records the answer. The listener hears of it in the next Update, so game
        // code is not called from inside the dialog's own handling.
        EXPECT_TRUE(heard.log.empty());
        store->Update(0.0f);
        EXPECT_EQ(heard.log, (Log{expected}));
    }
    heard.log.clear();
    // An id outside the catalogue opens no dialog, yet its failure is still read after an Update
    // like the other answers.
    store->Buy("coins_unknown");
    store->Update(0.0f);
    EXPECT_EQ(heard.log, (Log{"failed coins_unknown ProductUnavailable"}));
    EXPECT_FALSE(store->IsAsking());
}

// The payment sheet names the pack as its listing does, with its price; the id stays inside.
TEST_F(PurchaseServiceTest, TheDialogShowsThePacksTitleAndPriceNotItsId)
{
    auto store = Store();
    store->Buy("coins_big");
    GameObject* dialog = engine.PersistentScene().Find("PurchaseDialog");
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> shown;
    // A std::function rather than auto, because the lambda has to call itself by name for the
    // children.
    std::function<void(const GameObject&)> walk = [&](const GameObject& o)
    {
        if (const auto* t = o.GetComponent<ui::Text>())
            shown.push_back(t->GetText());
        for (const Transform* child : o.GetTransform().Children())
            walk(child->GetGameObject());
    };
    // Starts at the root above the dialog, so texts placed beside or above the found object are
    // searched for the id as well.
    walk(dialog->GetTransform().Root().GetGameObject());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "5,000 coins"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "4,99 €"), shown.end());
    for (const std::string& s : shown)
        EXPECT_EQ(s.find("coins_big"), std::string::npos) << s;
    store->Choose(DialogPurchaseService::Answer::Cancel);
}

TEST_F(PurchaseServiceTest, APurchaseNotConfirmedBeforeACrashIsDeliveredAtTheNextStart)
{
    {
        // Leaving this block destroys the store without a confirmation, which plays the crash.
        // What the next store knows of the purchase can come only from the pending file.
        auto store = Store();
        store->Buy("coins_small");
        store->Choose(DialogPurchaseService::Answer::Buy);
        store->Update(0.0f);
        ASSERT_EQ(store->Pending().size(), 1u);
        // The game crashes before it grants the coins and confirms.
    }
    heard.log.clear();
    {
        auto store = Store();
        EXPECT_EQ(heard.log, (Log{"initialised", "complete coins_small"}));
        // Uses the transaction id that came with the redelivered purchase, as a restarted game
        // would have no other source for it.
        store->ConfirmPendingPurchase(heard.lastTransaction);
        EXPECT_TRUE(store->Pending().empty());
    }
    heard.log.clear();
    // A third start shows that the confirmation reached the file and not just the second store's
    // memory: no "complete" line comes back.
    auto store = Store();
    EXPECT_EQ(heard.log, (Log{"initialised"}));
}

TEST(ScriptedPurchaseService, AnswersAsScriptedAndRefusesBeforeInit)
{
    ScriptedPurchaseService store;
    PurchaseHeard heard;
    // Set by hand because Init, which otherwise passes the listener, has not run yet, and the
    // refusal must still be heard.
    store.SetListener(&heard);
    store.Buy("coins_small");
    store.Update(0.0f);
    EXPECT_EQ(heard.log, (Log{"failed coins_small PurchasingUnavailable"}));

    heard.log.clear();
    store.Init(kProducts, &heard);
    // One scripted answer serves one purchase. The first Buy takes the decline, the second finds
    // none left and completes, and a single Update delivers both in the order they were bought.
    store.Script(PurchaseFailureReason::PaymentDeclined);
    store.Buy("coins_small");
    store.Buy("coins_small");
    store.Update(0.0f);
    EXPECT_EQ(heard.log, (Log{"initialised", "failed coins_small PaymentDeclined", "complete coins_small"}));

    ScriptedPurchaseService unreachable({}, {}, false);
    unreachable.Init(kProducts, &heard);
    // Cleared after Init, so the failure line checked below must have come from Update.
    heard.log.clear();
    unreachable.Update(0.0f);
    EXPECT_EQ(heard.log, (Log{"init failed PurchasingUnavailable"}));
    EXPECT_FALSE(unreachable.IsInitialised());
}
} // namespace
} // namespace gm
