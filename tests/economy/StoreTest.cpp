// The store: the catalogue check, the lists, buying with a confirmation that buys once, the
// coin-pack offer on a short balance, and entries that keep their count and lock current.
#include "EconomyFixture.h"
#include "economy/NotEnoughCoinPopup.h"
#include "economy/StoreItemCoin.h"
#include "economy/StoreItemLister.h"
#include "economy/StoreItemPurchaseConfirmationPopup.h"
#include "economy/StoreItemVisualizer.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/StoreCatalogue.h"

#include <cmath>

namespace gm
{
namespace
{
ui::Text& TextOn(GameObject& parent, const char* name)
{
    // The child goes into its parent's scene, which owns it; the reference is valid as long as the
    // child lives.
    return parent.GetScene().CreateObject(name, &parent).AddComponent<ui::Text>();
}

// An entry with every part the visualizer fills.
StoreItemVisualizer& Entry(GameObject& root)
{
    // The same layout serves the rows of the lists and the item shown inside the confirmation
    // popup.
    auto& view = root.AddComponent<StoreItemVisualizer>();
    Scene& scene = root.GetScene();
    view.Name = TextOn(root, "Name");
    view.Price = TextOn(root, "Price");
    // The count sits under a wrapper of its own, so that it can be hidden as a whole for weapons,
    // which show a lock instead.
    GameObject& inventory = scene.CreateObject("InventoryWrapper", &root);
    view.Inventory = TextOn(inventory, "Count");
    view.InventoryWrapper = inventory;
    view.PriceWrapper = scene.CreateObject("PriceWrapper", &root);
    GameObject& lock = scene.CreateObject("LockWrapper", &root);
    view.LockStatus = TextOn(lock, "Status");
    view.LockImage = scene.CreateObject("LockImage", &lock).AddComponent<ui::Image>();
    view.LockWrapper = lock;
    // The lock starts hidden, so a test that finds it active knows that the visualizer switched it
    // on.
    lock.SetActive(false);
    // An unusual size that serves as a mark: the test of the unlocked weapon recognises this
    // sprite by it.
    view.UnlockedSprite.sizePixels = {7.0f, 7.0f};
    return view;
}

const Template& EntryTemplate()
{
    // Static, because the listers keep a pointer to the template and it must outlive them. The
    // function inside builds one entry on the root it is given.
    static const Template t{"Entry", [](GameObject& root)
                            {
                                Entry(root);
                                // The button sits on the same object as the visualizer, which is
                                // where Tap() looks for it.
                                root.AddComponent<ui::Button>();
                            }};
    return t;
}

// Sets up two lists over one catalogue: boosts, connected to both popups, and weapons, with none.
// The popups are created first because the boost list is handed pointers to them.
class StoreTest : public EconomyTest
{
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        GameObject& confirmObject = scene().CreateObject("Confirm");
        GameObject& confirmEntry = scene().CreateObject("Item", &confirmObject);
        auto& confirmView = Entry(confirmEntry);
        auto& confirmButton = scene().CreateObject("Yes", &confirmObject).AddComponent<ui::Button>();
        confirm = &confirmObject.AddConfigured<StoreItemPurchaseConfirmationPopup>(
            [&](StoreItemPurchaseConfirmationPopup& p)
            {
                p.Visualizer = confirmView;
                p.ConfirmButton = confirmButton;
            });
        // Popups begin inactive, so IsShown() turns true only after something has opened them.
        confirmObject.SetActive(false);

        GameObject& poorObject = scene().CreateObject("NotEnough");
        std::vector<Handle<GameObject>> places;
        // Two places for three packs: the popup has to choose which packs to offer, and a test can
        // see that choice.
        for (int i = 0; i < 2; ++i)
        {
            GameObject& place = scene().CreateObject("Place", &poorObject);
            place.AddComponent<StoreItemCoin>().Amount = TextOn(place, "Amount");
            place.AddComponent<ui::Button>();
            places.emplace_back(place);
        }
        poor = &poorObject.AddConfigured<NotEnoughCoinPopup>([&](NotEnoughCoinPopup& p)
                                                             { p.CoinPacks = places; });
        poorObject.SetActive(false);

        // ListType keeps its default here, which lists the boosts.
        boosts = &scene().CreateObject("Boosts").AddConfigured<StoreItemLister>(
            [&](StoreItemLister& l)
            {
                l.ItemTemplate = &EntryTemplate();
                l.PopupConfirmation = confirm;
                l.PopupNotEnough = poor;
            });
        weapons = &scene().CreateObject("Weapons").AddConfigured<StoreItemLister>(
            [&](StoreItemLister& l)
            {
                l.ItemTemplate = &EntryTemplate();
                l.ListType = StoreItem::ItemType::Weapon;
            });
        // One frame runs so that the lists have made their entries before a test looks for them.
        Frames(1);
    }

    std::vector<GameObject*> Entries(StoreItemLister& list)
    {
        std::vector<GameObject*> out;
        // The order of the children is the order on screen, so tests use positions in this result
        // to check the sorting.
        for (Transform* child : list.GetTransform().Children())
            out.push_back(&child->GetGameObject());
        return out;
    }
    StoreItemVisualizer& View(StoreItemLister& list, std::size_t i)
    {
        // The index is a position in the sorted list, not in the catalogue: 2 is speed among the
        // boosts. It is not checked, so the entry must exist.
        return *Entries(list)[i]->GetComponent<StoreItemVisualizer>();
    }
    void Tap(GameObject& entry) { entry.GetComponent<ui::Button>()->OnClick.Invoke(); }
    // Fires the click event itself, whether or not the popup is shown, which lets a test send late
    // or repeated taps.
    void TapConfirm() { confirm->ConfirmButton->OnClick.Invoke(); }

    StoreItemPurchaseConfirmationPopup* confirm = nullptr;
    NotEnoughCoinPopup* poor = nullptr;
    StoreItemLister* boosts = nullptr;
    StoreItemLister* weapons = nullptr;
};

TEST(StoreCatalogueCheck, NamesWhatTheGameNeedsOfACatalogue)
{
    using T = StoreItem::ItemType;
    using B = StoreItem::BoostType;
    // The default effect of 1 passes the limits for armour and speed, so an item has an effect
    // fault only where a case asks for one.
    auto item = [](const char* id, T type, B boost, bool reward, float effect = 1.0f)
    {
        StoreItem i;
        i.UniqueId = id;
        i.Type = type;
        i.Boost = boost;
        i.AvailableAsReward = reward;
        i.BoostEffect = effect;
        return i;
    };
    // These four are the smallest sound catalogue: one Revive, two reward items and one weapon.
    // Taking any of them away breaks a rule.
    const StoreItem revive = item("r", T::Boost, B::Revive, false);
    const StoreItem a = item("a", T::Boost, B::Speed, true);
    const StoreItem b = item("b", T::Boost, B::Time, true);
    const StoreItem gun = item("g", T::Weapon, B::None, false);
    // Adds one item to the sound set, so a fault that is reported can come only from that item.
    auto with = [&](StoreItem extra) { return std::vector<StoreItem>{revive, a, b, gun, extra}; };
    const struct
    {
        const char* label;
        std::vector<StoreItem> items;
        const char* fault; // nullptr: sound
    } cases[] = {
        {"sound", {revive, a, b, gun}, nullptr},
        {"no revive", {a, b, gun}, "exactly one Revive"},
        {"two revives", {revive, revive, a, b, gun}, "exactly one Revive"},
        {"one reward item", {revive, a, gun}, "two items available as rewards"},
        {"no weapon", {revive, a, b}, "weapon entry"},
        {"no id", {revive, a, b, gun, item("", T::Boost, B::Health, false)}, "no UniqueId"},
        // Effects that give a run nothing: armour and speed count whole seconds and metres, a
        // health boost adds a fraction of the health.
        {"armour under a second", with(item("x", T::Boost, B::Armor, false, 0.5f)), "at least 1 s"},
        {"armour of one second", with(item("x", T::Boost, B::Armor, false, 1.0f)), nullptr},
        {"speed under a metre", with(item("x", T::Boost, B::Speed, false, 0.9f)), "at least 1 m"},
        {"health fraction of 0", with(item("x", T::Boost, B::Health, false, 0.0f)), "(0, 5]"},
        {"health fraction of 50", with(item("x", T::Boost, B::Health, false, 50.0f)), "(0, 5]"},
        {"health fraction of 5", with(item("x", T::Boost, B::Health, false, 5.0f)), nullptr},
        {"health fraction of a quarter", with(item("x", T::Boost, B::Health, false, 0.25f)), nullptr},
        {"no time added", with(item("x", T::Boost, B::Time, false, 0.0f)), "must add time"},
        {"a weapon's effect is not looked at", with(item("w", T::Weapon, B::None, false, 0.0f)), nullptr},
    };
    for (const auto& c : cases)
    {
        const std::string faults = StoreItemManager::CheckCatalogue(c.items);
        // A sound catalogue must give an empty text. For a faulty one it is enough that the
        // expected words occur somewhere, since the text may name more than one fault.
        if (!c.fault)
            EXPECT_EQ(faults, "") << c.label;
        else
            EXPECT_NE(faults.find(c.fault), std::string::npos) << c.label << ": " << faults;
    }
    // The game's own catalogue and packs pass.
    EXPECT_EQ(StoreCatalogue::Check(), "");
}

// The catalogue the game ships: every boost gives its run something, and its store text says
// what, with the number the run gets.
TEST(StoreCatalogueShipped, EveryBoostGivesSomethingAndSaysWhat)
{
    using B = StoreItem::BoostType;
    int boosts = 0;
    for (const StoreItem& item : StoreCatalogue::Items())
    {
        // Revive is left out because its text has no effect number to compare, and weapons have no
        // effect that is checked.
        if (item.Type != StoreItem::ItemType::Boost || item.Boost == B::Revive)
            continue;
        ++boosts;
        EXPECT_EQ(StoreItemManager::EffectFault(item), "") << item.UniqueId;
        std::string number;
        switch (item.Boost)
        {
        case B::Speed:
            // Rounded down, because a run counts whole metres: an effect of 12.9 has to be
            // described as "12 m".
            number = std::to_string(static_cast<int>(std::floor(item.BoostEffect))) + " m";
            break;
        case B::Armor:
            number = std::to_string(static_cast<int>(std::floor(item.BoostEffect))) + " seconds";
            break;
        case B::Health:
            // The effect is a fraction, so 0.25 must read "25 %". Rounding to the nearest whole
            // number absorbs the small error a float product can carry.
            number = std::to_string(static_cast<int>(std::lround(item.BoostEffect * 100.0f))) + " %";
            // Never more than the run's health again: five times over is a run without death.
            EXPECT_LE(item.BoostEffect, 1.0f) << item.UniqueId;
            break;
        case B::Time:
            number = std::to_string(static_cast<int>(std::lround(item.BoostEffect))) + " seconds";
            break;
        default:
            break;
        }
        EXPECT_NE(item.Description.find(number), std::string::npos)
            << item.UniqueId << ": \"" << item.Description << "\" does not say " << number;
        EXPECT_GT(item.Price, 0) << item.UniqueId;
    }
    // Shows that the loop really looked at the boosts; with none listed, the checks inside it
    // would pass without running.
    EXPECT_EQ(boosts, 4) << "speed, armour, health and time";
}

TEST_F(StoreTest, ListsTheirTypeByOrderKeepingCatalogueOrderForTies)
{
    std::vector<std::string> ids;
    for (GameObject* e : Entries(*boosts))
        ids.push_back(e->GetComponent<StoreItemVisualizer>()->Id);
    // Revive has order 5 and armor 10. Speed and health tie at 20, so they keep the catalogue's
    // order, speed first.
    EXPECT_EQ(ids, (std::vector<std::string>{"revive", "armor", "speed", "health"}));
    // Stops the test here if the size is wrong, before later code relies on an entry being
    // present.
    ASSERT_EQ(Entries(*weapons).size(), 1u);
    EXPECT_EQ(View(*boosts, 2).Price->GetText(), "100");
    EXPECT_EQ(View(*boosts, 2).Name->GetText(), "Name of speed");
}

TEST_F(StoreTest, ABalanceEqualToThePriceBuysOnceAndLeavesNothing)
{
    save->ModifyCoins(100);
    Tap(*Entries(*boosts)[2]); // speed, 100 coins
    ASSERT_TRUE(confirm->IsShown());
    EXPECT_EQ(confirm->Visualizer->Id, "speed");
    TapConfirm();
    // Hidden and spent: the taps that follow buy nothing more.
    EXPECT_FALSE(confirm->IsShown());
    // The purchase is held as a callback that is dropped on the first confirmation. This is
    // checked by itself because, with the balance at 0, a second purchase could not be paid for
    // anyway.
    EXPECT_FALSE(confirm->HasCallback());
    TapConfirm();
    TapConfirm();
    EXPECT_EQ(save->GetCoins(), 0);
    EXPECT_EQ(save->InvItemCount("speed"), 1);
    // One event for three taps on the confirm button shows that the purchase code ran through
    // once.
    EXPECT_EQ(Sent("gravemaw_event_purchase_item"), 1);
    // The entry shows the new count within one physics step.
    Frames(1);
    EXPECT_EQ(View(*boosts, 2).Inventory->GetText(), "1");
}

TEST_F(StoreTest, TheConfirmationChecksTheBalanceAgain)
{
    save->ModifyCoins(100);
    Tap(*Entries(*boosts)[2]);
    // Spent elsewhere while the popup was up.
    save->ModifyCoins(-50);
    // The balance is now 50 against a price of 100. The check made when the popup opened no longer
    // holds, so the confirmation must test again and leave coins, items and events untouched.
    TapConfirm();
    EXPECT_EQ(save->GetCoins(), 50);
    EXPECT_EQ(save->InvItemCount("speed"), 0);
    EXPECT_EQ(Sent("gravemaw_event_purchase_item"), 0);
}

TEST_F(StoreTest, OneCoinShortOffersThePacksThatCoverTheShortfall)
{
    save->ModifyCoins(99);
    Tap(*Entries(*boosts)[2]);
    EXPECT_FALSE(confirm->IsShown());
    ASSERT_TRUE(poor->IsShown());
    // The shortfall is a single coin, which any of the three packs covers. The two places go to
    // the smallest, 1000 and then 5000, although the catalogue of packs lists them in another
    // order.
    ASSERT_EQ(poor->Offered().size(), 2u);
    EXPECT_EQ(poor->Offered()[0].CoinAmount, 1000);
    EXPECT_EQ(poor->Offered()[1].CoinAmount, 5000);
    EXPECT_EQ(save->GetCoins(), 99);
}

TEST_F(StoreTest, WeaponEntriesShowTheLockAndAreNeverBought)
{
    GameObject& entry = *Entries(*weapons)[0];
    StoreItemVisualizer& view = *entry.GetComponent<StoreItemVisualizer>();
    // The row's button is switched off, so a weapon cannot be bought from its list; the direct
    // call to Buy below tries the other way in.
    EXPECT_FALSE(entry.GetComponent<ui::Button>()->Interactable);
    EXPECT_EQ(view.LockStatus->GetText(), "LOCKED");
    EXPECT_FALSE(view.InventoryWrapper->ActiveSelf());
    EXPECT_TRUE(view.LockWrapper->ActiveSelf());
    save->ModifyCoins(1000);
    // The weapon costs 0 and the balance is 1000, so price cannot be why this is refused. It is
    // asked of the boost list because that one has a confirmation popup that could open.
    boosts->Buy("scg");
    EXPECT_FALSE(confirm->IsShown());

    save->SetCoinGunUnlocked();
    // The entry is not rebuilt or reopened: one frame is enough for it to pick up the new lock
    // state from the save.
    Frames(1);
    EXPECT_EQ(view.LockStatus->GetText(), "UNLOCKED");
    EXPECT_EQ(view.LockImage->Sprite.sizePixels, Vec2(7.0f, 7.0f));
}

TEST_F(StoreTest, BuyingChargesAndGrantsInOneChangeOrNotAtAll)
{
    save->ModifyCoins(150);
    EXPECT_FALSE(save->BuyItem("health", 300));
    // A negative price would pass a plain test of the balance and then add coins, so it has to be
    // refused for itself.
    EXPECT_FALSE(save->BuyItem("health", -5));
    EXPECT_EQ(save->GetCoins(), 150);
    EXPECT_EQ(save->InvItemCount("health"), 0);
    // BuyItem charges the price its caller passes, here 150 and not the 300 of the catalogue. A
    // price equal to the balance is accepted.
    EXPECT_TRUE(save->BuyItem("health", 150));
    ASSERT_TRUE(save->Flush());
    // What is on the disk holds both halves.
    SaveManager::Registered()->Load();
    // Both values come from the reloaded save. Had the charge and the item been stored apart, one
    // could be there without the other.
    EXPECT_EQ(save->GetCoins(), 0);
    EXPECT_EQ(save->InvItemCount("health"), 1);
}
} // namespace
} // namespace gm
