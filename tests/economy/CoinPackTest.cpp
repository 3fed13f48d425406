// Coin packs: the offer for a shortfall, purchases credited by the wrapper for the product
// the service names (whoever is still listening), failures told, and the coin-gun unlock.
#include "EconomyFixture.h"
#include "economy/NotEnoughCoinPopup.h"
#include "economy/Popup.h"
#include "economy/StoreItemCoin.h"
#include "economy/StoreItemListerCoin.h"
#include "platform/core/Template.h"
#include "platform/services/PendingPurchases.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fstream>
#include <limits>
#include <optional>

namespace gm
{
namespace
{
using V = StoreItemCoinVisualAmount;

// The row the coin store copies for each pack: two child texts for amount and price, and the
// button that TapPack presses. It is a function-local static because the lister keeps only its
// address, so it must outlive the scenes built from it.
const Template& PackTemplate()
{
    static const Template t{"Pack", [](GameObject& root)
                            {
                                auto& view = root.AddComponent<StoreItemCoin>();
                                view.Amount =
                                    root.GetScene().CreateObject("Amount", &root).AddComponent<ui::Text>();
                                view.Price =
                                    root.GetScene().CreateObject("Price", &root).AddComponent<ui::Text>();
                                root.AddComponent<ui::Button>();
                            }};
    return t;
}

// Fixture with the two places that sell packs, the coin store and the not-enough-coins popup, both
// reporting to one failure popup. A tap goes through the purchase wrapper to the scripted service,
// and the answer comes on a later frame, so cases step a frame between a tap and its checks.
class CoinPackTest : public EconomyTest
{
protected:
    void SetUp() override
    {
        // Comes first, as the scene, the save and the scripted service used below belong to the
        // base fixture.
        EconomyTest::SetUp();
        GameObject& failureObject = scene().CreateObject("Failure");
        auto& failureText = scene().CreateObject("Reason", &failureObject).AddComponent<ui::Text>();
        failure =
            &failureObject.AddConfigured<FailurePopup>([&](FailurePopup& f) { f.Reason = failureText; });
        // Hidden from the start, like the unlock screen below, so finding either one shown later
        // means a purchase brought it up.
        failureObject.SetActive(false);
        unlockScreen = &scene().CreateObject("Unlocked");
        unlockScreen->SetActive(false);
        coinStore = &scene()
                         .CreateObject("CoinStore")
                         .AddConfigured<StoreItemListerCoin>(
                             [&](StoreItemListerCoin& l)
                             {
                                 l.FailurePopup = failure;
                                 l.CoinGunUnlockScreen = *unlockScreen;
                                 l.ItemTemplate = &PackTemplate();
                             });
        GameObject& poorObject = scene().CreateObject("NotEnough");
        std::vector<Handle<GameObject>> places;
        // Two places, so the popup offers two packs at a time. UpdatePacks decides which packs
        // they stand for.
        for (int i = 0; i < 2; ++i)
        {
            GameObject& place = scene().CreateObject("Place", &poorObject);
            place.AddComponent<StoreItemCoin>();
            place.AddComponent<ui::Button>();
            places.emplace_back(place);
        }
        poor = &poorObject.AddConfigured<NotEnoughCoinPopup>(
            [&](NotEnoughCoinPopup& p)
            {
                p.CoinPacks = places;
                p.FailurePopup = failure;
            });
        // Gives the new components a frame to start; the store's rows have to exist before a case
        // can tap them.
        Frames(1);
    }
    // Presses the button of the store's row i. The rows follow the product list and not the size
    // of the packs: 0 is 5000 coins, 1 is 1000 and 2 is 20000.
    void TapPack(std::size_t i)
    {
        coinStore->GetTransform().Children()[i]->GetGameObject().GetComponent<ui::Button>()->OnClick.Invoke();
    }
    // Presses a place of the popup. What it buys depends on the last UpdatePacks; after a
    // shortfall of 3000, place 0 is the 5000 pack.
    void TapPlace(std::size_t i) { poor->CoinPacks[i]->GetComponent<ui::Button>()->OnClick.Invoke(); }
    // The success flag of the last purchase result event, if one was sent.
    std::optional<bool> LastResult() const
    {
        // Searches from the newest event back, so an earlier purchase in the same case does not
        // hide the latest result.
        for (auto it = events->events.rbegin(); it != events->events.rend(); ++it)
            if (it->name == "gravemaw_event_purchase_coins_result")
            {
                // A missing or non-boolean flag gives an empty optional, as does a missing event.
                // Comparing with false therefore fails unless a failure was really reported.
                const AnalyticsValue* success = it->params.Find("success");
                return success && std::holds_alternative<bool>(*success)
                           ? std::optional(std::get<bool>(*success))
                           : std::nullopt;
            }
        return std::nullopt;
    }
    std::string PriceShown(std::size_t i)
    {
        return coinStore->GetTransform()
            .Children()[i]
            ->GetGameObject()
            .GetComponent<StoreItemCoin>()
            ->Price->GetText();
    }

    // These point into the scene, which owns the objects. After a case destroys one of them, its
    // pointer must not be used again.
    FailurePopup* failure = nullptr;
    GameObject* unlockScreen = nullptr;
    StoreItemListerCoin* coinStore = nullptr;
    NotEnoughCoinPopup* poor = nullptr;
};

TEST(CoinPackSelection, OffersTheSmallestCoveringPacksThenTheLargest)
{
    // Deliberately not in order of size, so the selection has to sort the packs itself.
    const std::vector<IAPCoinProduct> packs{
        {"b", 5000, V::Medium}, {"a", 1000, V::Small}, {"c", 20000, V::Large}};
    const struct
    {
        int32_t shortfall;
        std::vector<int32_t> offered;
    } cases[] = {
        {3000, {5000, 20000}}, {10000, {20000, 20000}}, {500, {1000, 5000}},
        {1000, {1000, 5000}},  {90000, {20000, 20000}},
    };
    for (const auto& c : cases)
    {
        std::vector<int32_t> amounts;
        for (const IAPCoinProduct& p : NotEnoughCoinPopup::PacksFor(packs, c.shortfall, 2))
            amounts.push_back(p.CoinAmount);
        EXPECT_EQ(amounts, c.offered) << "shortfall " << c.shortfall;
    }
    // With no packs at all there is no largest one to repeat, and the result is empty instead of
    // two blank offers.
    EXPECT_TRUE(NotEnoughCoinPopup::PacksFor({}, 100, 2).empty());
}

TEST_F(CoinPackTest, PricesReadNotAvailableUntilTheServiceIsUp)
{
    EXPECT_EQ(PriceShown(0), "$0.99");
    // A second engine, because the fixture's service is already up and can no longer show the
    // state before it.
    Engine other(Config(clock));
    auto service = std::make_unique<ScriptedPurchaseService>();
    other.Services().SetPurchases(std::move(service));
    auto& early = other.ActiveScene().CreateObject("IAP").AddConfigured<IAPManager>(
        [](IAPManager& i) { i.Products = Packs(); });
    // Asked before the first step, while the service has not come up. After two steps the same
    // call gives the price, but an unknown product stays at N/A.
    EXPECT_EQ(early.GetPrice("coins.1000"), "N/A");
    other.Step(1.0f / 30.0f);
    other.Step(1.0f / 30.0f);
    EXPECT_EQ(early.GetPrice("coins.1000"), "$0.99");
    EXPECT_EQ(early.GetPrice("coins.unknown"), "N/A");
}

TEST_F(CoinPackTest, TheCoinStoreListsEveryPackAndCreditsAPurchase)
{
    // An ASSERT, since TapPack indexes the rows without checking that they exist.
    ASSERT_EQ(coinStore->GetTransform().Children().size(), 3u);
    TapPack(0); // 5000
    // The request event goes out with the tap itself, before a frame is stepped; the credit and
    // the result event follow with the answer.
    EXPECT_EQ(Sent("gravemaw_event_purchase_coins"), 1);
    Frames(1);
    EXPECT_EQ(save->GetCoins(), 5000);
    EXPECT_EQ(Sent("gravemaw_event_purchase_coins_result"), 1);
    EXPECT_EQ(LastResult(), true);
    // An empty pending list means the purchase was confirmed to the service after it was credited.
    EXPECT_TRUE(store->Pending().empty());
}

TEST_F(CoinPackTest, EachPurchaseIsCreditedWithItsOwnPackWhoeverIsListening)
{
    // Two packs tapped in a row, and the screen gone before the answers come.
    TapPack(1); // 1000
    TapPack(2); // 20000
    // The listeners go with the screen while both answers are still outstanding, so the credit
    // must come from the wrapper: 1000 + 20000 = 21000, each by the product named in its answer.
    scene().Destroy(coinStore->GetGameObject());
    Frames(2);
    EXPECT_EQ(save->GetCoins(), 21000);
    EXPECT_TRUE(store->Pending().empty());
    EXPECT_EQ(iap->PendingRequests(), 0u);
    // The coins are on the disk before the purchase is confirmed.
    save->Load();
    EXPECT_EQ(save->GetCoins(), 21000);
}

TEST_F(CoinPackTest, APurchasePaidBeforeARestartIsCreditedOnceAfterIt)
{
    // The scripted service keeps unconfirmed purchases in this file. Each engine below gets a
    // service on the same path, which is how a purchase outlives the game that made it.
    const auto pendingFile = engine.GetPaths().dataDir / "purchases.pending.json";
    std::filesystem::create_directories(engine.GetPaths().dataDir);
    // The same data folder each time (Config would empty it).
    EngineConfig same;
    same.paths = engine.GetPaths();
    same.clock = &clock;
    {
        // Paid for, and the game gone before the answer arrived.
        Engine before(same);
        before.Services().SetPurchases(std::make_unique<ScriptedPurchaseService>(pendingFile));
        before.ActiveScene().CreateObject("Save").AddComponent<SaveManager>();
        auto& manager = before.ActiveScene().CreateObject("IAP").AddConfigured<IAPManager>(
            [](IAPManager& i) { i.Products = Packs(); });
        before.Step(1.0f / 30.0f);
        before.Step(1.0f / 30.0f);
        // No listeners are passed, and no frame is stepped afterwards, so the engine goes away
        // with the purchase paid but unanswered. The flush writes the save as it is, without the
        // coins.
        manager.BuyCoinsWithProductId("coins.20000", {}, {});
        before.RunFlushHooks();
    }
    // A pack another version of the game sells, paid for and never confirmed.
    const PendingPurchases::Entry later{"coins.from-a-later-version", "t-9"};
    {
        PendingPurchases file(pendingFile);
        file.Load();
        // The file must hold exactly the unanswered purchase before the second entry is added, or
        // the restarts below would prove nothing about it.
        ASSERT_EQ(file.Entries().size(), 1u);
        ASSERT_TRUE(file.Add(later));
    }
    // The first start credits the pack. The second shows that the credit is not repeated: the
    // balance comes from the save and stays at 20000 instead of rising to 40000.
    for (int start = 0; start < 2; ++start)
    {
        Engine after(same);
        auto service = std::make_unique<ScriptedPurchaseService>(pendingFile);
        // Kept before the move, since the engine owns the service afterwards and the case still
        // has to read its pending list.
        ScriptedPurchaseService* restarted = service.get();
        after.Services().SetPurchases(std::move(service));
        auto& keeper = after.ActiveScene().CreateObject("Save").AddComponent<SaveManager>();
        after.ActiveScene().CreateObject("IAP").AddConfigured<IAPManager>([](IAPManager& i)
                                                                          { i.Products = Packs(); });
        // Enough frames for the service to come up and hand over what was pending.
        for (int i = 0; i < 3; ++i)
            after.Step(1.0f / 30.0f);
        // Ours is credited once; the later version's gives nothing here and stays pending for
        // the version that sells it.
        EXPECT_EQ(keeper.GetCoins(), 20000) << "start " << start;
        EXPECT_EQ(restarted->Pending(), std::vector<PendingPurchases::Entry>{later}) << "start " << start;
        // Writes the save as a normal exit would, so the next start begins from the credited
        // balance.
        after.RunFlushHooks();
    }
}

TEST_F(CoinPackTest, AFailedPurchaseTellsWhyAndGivesNothing)
{
    // Set before the tap, so the purchase it begins is answered with this failure.
    store->Script(PurchaseFailureReason::UserCancelled);
    TapPack(1);
    Frames(1);
    EXPECT_EQ(save->GetCoins(), 0);
    ASSERT_TRUE(failure->IsShown());
    EXPECT_EQ(failure->Reason->GetText(), "You cancelled the purchase.");
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(events->events.empty());
    EXPECT_EQ(events->events.back().name, "gravemaw_event_purchase_coins_result");
    EXPECT_EQ(LastResult(), false);
}

// The balance is a 32-bit field: a pack that would pass its maximum is refused before the
// player pays, with a line saying why, in the coin store and in the not-enough-coins popup.
TEST_F(CoinPackTest, APackThatWouldPassTheMaximumIsRefusedBeforePayment)
{
    // The limit is exact: from kMax - 4999 a pack of 5000 would end one past the maximum and is
    // refused, while from kMax - 5000 it lands on the maximum and is sold.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct
    {
        const char* where;
        int32_t coins;
        bool popup;
        bool refused;
    } cases[] = {
        {"coin store, 5000 past the maximum", kMax - 4999, false, true},
        {"coin store, 5000 exactly up to it", kMax - 5000, false, false},
        {"popup, 5000 past the maximum", kMax - 10, true, true},
    };
    for (const auto& c : cases)
    {
        // ModifyCoins adds a difference, so the current balance is subtracted to reach an absolute
        // one. The cases share one save, and each starts from what the last one left.
        save->ModifyCoins(c.coins - save->GetCoins());
        ASSERT_EQ(save->GetCoins(), c.coins);
        failure->Hide();
        // The list of purchases grows across the cases, so each case compares with the count
        // before its own tap. A refused pack must not add to it.
        const std::size_t paid = store->Bought().size();
        if (c.popup)
        {
            // A shortfall of 3000 puts the 5000 pack in place 0, the same size the store cases
            // tap.
            poor->UpdatePacks(3000); // 5000 first
            poor->Show();
            TapPlace(0);
        }
        else
            TapPack(0); // 5000
        Frames(1);
        EXPECT_EQ(store->Bought().size(), paid + (c.refused ? 0 : 1)) << c.where;
        // The sum is only evaluated for an accepted pack, where it fits, so the check itself does
        // not overflow in the refused cases.
        EXPECT_EQ(save->GetCoins(), c.refused ? c.coins : c.coins + 5000) << c.where;
        EXPECT_EQ(failure->IsShown(), c.refused) << c.where;
        if (c.refused)
        {
            EXPECT_EQ(failure->Reason->GetText(), IAPManager::kBalanceFull) << c.where;
        }
        if (!c.popup)
        {
            EXPECT_EQ(LastResult(), !c.refused) << c.where;
        }
    }
}

// The save cannot be written: the coins are taken back, the purchase stays pending for the
// next start, and the screen hears a failure that says why (and sends its result event).
TEST_F(CoinPackTest, APurchaseWhoseSaveCannotBeWrittenIsAnsweredAsAFailure)
{
    const std::filesystem::path dir = engine.GetPaths().dataDir;
    // The save is written once while the folder is still good, so the failure below comes from the
    // purchase's own write.
    ASSERT_TRUE(save->Flush());
    std::filesystem::remove_all(dir);
    // With a plain file at the folder's path nothing can be created beneath it, whatever rights
    // the test runs with.
    std::ofstream(dir) << "a file where the data folder was";
    TapPack(1); // 1000
    Frames(1);
    EXPECT_EQ(save->GetCoins(), 0);
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(store->Pending().size(), 1u);
    EXPECT_EQ(store->Pending()[0].productId, "coins.1000");
    ASSERT_TRUE(failure->IsShown());
    EXPECT_EQ(failure->Reason->GetText(), IAPManager::kNotSaved);
    EXPECT_EQ(LastResult(), false);
    EXPECT_EQ(iap->PendingRequests(), 0u);
    // Removes the file again, so the path is free for a folder.
    std::filesystem::remove(dir);
}

TEST_F(CoinPackTest, ATapTheServiceCannotTakeFailsVisibly)
{
    const struct
    {
        const char* label;
        bool initialised;
        const char* product;
        const char* reason;
    } cases[] = {
        {"not initialised", false, "coins.1000", "PurchasingUnavailable"},
        {"unknown product", true, "coins.unknown", "ProductUnavailable"},
    };
    for (const auto& c : cases)
    {
        // Each case has its own engine, because whether the service comes up at all is fixed when
        // it is constructed.
        Engine other(Config(clock));
        other.Services().SetPurchases(std::make_unique<ScriptedPurchaseService>(
            std::filesystem::path{}, std::map<std::string, std::string, std::less<>>{}, c.initialised));
        auto& manager = other.ActiveScene().CreateObject("IAP").AddConfigured<IAPManager>(
            [](IAPManager& i) { i.Products = Packs(); });
        other.Step(1.0f / 30.0f);
        std::string heard;
        // The refusal arrives within the call: no frame is stepped before `heard` is checked. A
        // request that cannot be taken must also leave nothing waiting for an answer.
        manager.BuyCoinsWithProductId(
            c.product, [&] { heard = "success"; },
            [&](PurchaseFailureReason r, std::string_view) { heard = PurchaseFailureReasonName(r); });
        EXPECT_EQ(heard, c.reason) << c.label;
        EXPECT_EQ(manager.PendingRequests(), 0u) << c.label;
    }
}

TEST_F(CoinPackTest, ThePopupsPlacesBuyWhatTheyShowNow)
{
    // The three calls put 1000, 20000 and then 5000 in place 0. If an earlier call left its
    // handler on the button, the tap would buy another pack or several; exactly one purchase of
    // 5000 shows that each update replaces the last.
    poor->UpdatePacks(500);
    poor->UpdatePacks(10000);
    poor->UpdatePacks(3000); // 5000, 20000
    poor->Show();
    TapPlace(0);
    Frames(1);
    EXPECT_EQ(store->Bought(), std::vector<std::string>{"coins.5000"});
    EXPECT_EQ(save->GetCoins(), 5000);
    // A successful purchase closes the popup by itself.
    EXPECT_FALSE(poor->IsShown());
}

TEST_F(CoinPackTest, TheCoinGunUnlocksAtTheThresholdFromTheCoinStoreOnly)
{
    const struct
    {
        int32_t before;
        // Each balance is given before the 5000 pack: 44999 ends at 49999, one short, and 45000
        // ends at 50000, which unlocks. The locked case has to come first, as the unlock is kept
        // in the save shared by both.
        bool unlocked;
    } cases[] = {{49999 - 5000, false}, {50000 - 5000, true}};
    for (const auto& c : cases)
    {
        save->ModifyCoins(c.before - save->GetCoins());
        TapPack(0);
        Frames(1);
        EXPECT_EQ(save->IsCoinGunUnlocked(), c.unlocked) << c.before + 5000;
        EXPECT_EQ(unlockScreen->ActiveSelf(), c.unlocked) << c.before + 5000;
    }
}

TEST_F(CoinPackTest, AThresholdReachedThroughThePopupWaitsForLater)
{
    save->ModifyCoins(45000);
    poor->UpdatePacks(3000);
    // Bought from place 0 the 5000 pack brings the balance to the same 50000 that unlocks the gun
    // from the coin store, so the place of purchase is the one difference between the two cases.
    TapPlace(0);
    Frames(1);
    EXPECT_EQ(save->GetCoins(), 50000);
    EXPECT_FALSE(save->IsCoinGunUnlocked());
    EXPECT_FALSE(unlockScreen->ActiveSelf());
}
} // namespace
} // namespace gm
