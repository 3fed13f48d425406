// Daily rewards: the day's offers from its seed, one free claim and one advert claim a day
// however often they are reported, a new day at local midnight even with the panel open, and
// the countdown to it.
#include "EconomyFixture.h"
#include "economy/DailyRewardPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gm
{
namespace
{
using namespace std::chrono;

// Each test starts with the panel built but closed, under the fixed clock and scripted services of
// the base fixture. A test opens the panel with Open(), calls its claim methods directly instead
// of tapping, and reads the outcome from the save and from which buttons are active.
class DailyRewardTest : public EconomyTest
{
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        GameObject& object = scene().CreateObject("Daily");
        auto button = [&](const char* name) -> ui::Button&
        { return scene().CreateObject(name, &object).AddComponent<ui::Button>(); };
        auto text = [&](const char* name) -> ui::Text&
        { return scene().CreateObject(name, &object).AddComponent<ui::Text>(); };
        auto& free = button("Free");
        auto& bonus = button("Bonus");
        auto& title = text("Title");
        auto& adTitle = text("AdTitle");
        auto& adNotice = text("AdNotice");
        opener = &scene().CreateObject("Opener", &object);
        opener->SetActive(false);
        // The parent is switched off before the panel component is added, so the panel first
        // becomes active when a test calls Open(), after that test has set the clock, the adverts
        // or the save.
        object.SetActive(false);
        panel = &object.AddConfigured<DailyRewardPanel>(
            [&](DailyRewardPanel& p)
            {
                p.DailyRewardButton = free;
                p.DailyRewardAdButton = bonus;
                p.DailyRewardTitle = title;
                p.DailyRewardAdTitle = adTitle;
                p.DailyRewardAdNotice = adNotice;
                p.RewardOpenerPanel = *opener;
            });
    }
    void Open()
    {
        // Switching off first makes each call a real change from inactive to active, even when the
        // panel is already open. Switching an active object on again would not count as a
        // reopening.
        panel->GetGameObject().SetActive(false);
        panel->GetGameObject().SetActive(true);
    }
    bool FreeShown() const { return panel->DailyRewardButton->GetGameObject().ActiveSelf(); }
    bool BonusShown() const { return panel->DailyRewardAdButton->GetGameObject().ActiveSelf(); }
    // Coins and items held: what a claim can change.
    int64_t Wealth()
    {
        int64_t total = save->GetCoins();
        // An item weighs 100000 so that one sum tells the two kinds of reward apart: 500 coins
        // raise it by 500, one item by 100000, and both together would give 100500. This holds
        // while coin amounts stay below 100000.
        for (const StoreItem& item : catalogue->StoreItems)
            total += 100000 * save->InvItemCount(item.UniqueId);
        return total;
    }
    // Local midnight of 25 December is 23:00 UTC on the 24th (UTC+1).
    void ToMidnightPlus(milliseconds after) { clock.Set(sys_days{year{2026} / 12 / 24} + 23h + after); }

    // The scene owns both objects. These pointers are set in SetUp and must not be used after the
    // engine is gone.
    GameObject* opener = nullptr;
    DailyRewardPanel* panel = nullptr;
};

TEST(DailyRewardSeed, OneSeedADayFromLocalMidnight)
{
    const std::vector<StoreItem> items = []
    {
        std::vector<StoreItem> v(4);
        for (int i = 0; i < 4; ++i)
        {
            v[i].UniqueId = "item" + std::to_string(i);
            // One item of the four is barred from rewards, so a draw that ignores the flag shows
            // up as "item2" in the loop below.
            v[i].AvailableAsReward = i != 2;
        }
        return v;
    }();
    EXPECT_EQ(DailyRewardPanel::SeedOfDay(20811), 20811 * 86400);
    // Two draws from one seed must agree field by field. The item fields are pointers into the
    // vector passed in, so equal pointers mean the same entry, and the vector has to outlive the
    // offers.
    const auto a = DailyRewardPanel::DrawOffers(DailyRewardPanel::SeedOfDay(20811), items);
    const auto b = DailyRewardPanel::DrawOffers(DailyRewardPanel::SeedOfDay(20811), items);
    EXPECT_EQ(a.firstIsCoins, b.firstIsCoins);
    EXPECT_EQ(a.firstItem, b.firstItem);
    EXPECT_EQ(a.secondItem, b.secondItem);
    // Over a month of days both kinds of offer come up, never the item that is no reward.
    int coins = 0, itemOffers = 0;
    for (int day = 20811; day < 20841; ++day)
    {
        const auto o = DailyRewardPanel::DrawOffers(DailyRewardPanel::SeedOfDay(day), items);
        // The two flags add as 0 or 1, so a day adds 0 to 2 and the thirty days give sixty offers.
        // The seeds are fixed, which makes the counts the same on each run.
        coins += o.firstIsCoins + o.secondIsCoins;
        for (const StoreItem* item : {o.firstItem, o.secondItem})
            if (item)
            {
                ++itemOffers;
                EXPECT_NE(item->UniqueId, "item2");
            }
        // Two coin offers both carry a null item and would compare equal, so the items are
        // compared only when both are set.
        if (o.firstItem && o.secondItem)
        {
            EXPECT_NE(o.firstItem, o.secondItem);
        }
    }
    // Without these two counts the loop could pass with one kind of offer never drawn, and the
    // item checks inside it would then have tested nothing.
    EXPECT_GT(coins, 0);
    EXPECT_GT(itemOffers, 0);
    // A catalogue short of reward items offers coins, never a read past its end.
    const auto few =
        DailyRewardPanel::DrawOffers(7, std::vector<StoreItem>(items.begin(), items.begin() + 1));
    EXPECT_TRUE(few.firstIsCoins && few.secondIsCoins);
    // The vector passed in was a temporary and no longer exists here. The pointers are compared
    // with null and never followed.
    EXPECT_EQ(few.firstItem, nullptr);
    EXPECT_EQ(few.secondItem, nullptr);
}

TEST_F(DailyRewardTest, TheSameOffersAllDayAndTheFreeOneOnce)
{
    Open();
    // Held as a copy, so that reopening the panel later cannot change what is compared against.
    const auto morning = panel->Today();
    const std::string title = panel->DailyRewardTitle->GetText();
    // Noon UTC is 13:00 local time, so this moves the clock to 23:59, the last minute of the same
    // local day.
    clock.Advance(hours(10) + minutes(59));
    Open();
    EXPECT_EQ(panel->DailyRewardTitle->GetText(), title);
    EXPECT_EQ(panel->Today().firstItem, morning.firstItem);

    ASSERT_TRUE(FreeShown());
    const int64_t before = Wealth();
    panel->ClaimReward();
    EXPECT_GT(Wealth(), before);
    EXPECT_TRUE(opener->ActiveSelf());
    EXPECT_FALSE(FreeShown());
    const int64_t after = Wealth();
    // The button is hidden by now, but the method is called all the same: the claim itself has to
    // refuse, and reopening the panel must not bring the offer back.
    panel->ClaimReward();
    Open();
    EXPECT_FALSE(FreeShown());
    EXPECT_EQ(Wealth(), after);
}

TEST_F(DailyRewardTest, ACoinRewardAddsItsAmountAndAnItemOneUnit)
{
    Open();
    const auto& today = panel->Today();
    const int64_t before = Wealth();
    panel->ClaimReward();
    // The exact difference also rules out a double grant: two coin rewards would read 1000 and two
    // items 200000.
    EXPECT_EQ(Wealth() - before, today.firstIsCoins ? 500 : 100000);
    const std::string expected = today.firstIsCoins ? "Credits x500" : today.firstItem->Name;
    EXPECT_EQ(panel->DailyRewardTitle->GetText(), expected);
    // Written at once.
    ASSERT_TRUE(save->Flush());
    const int32_t coins = save->GetCoins();
    // Reading the save back makes the checks below look at stored values and not at what was still
    // in memory.
    save->Load();
    EXPECT_EQ(save->GetCoins(), coins);
    EXPECT_TRUE(save->IsDailyRewardClaimed());
}

TEST_F(DailyRewardTest, TheAdvertRewardIsGrantedOnceHoweverOftenItIsReported)
{
    Open();
    ASSERT_TRUE(BonusShown());
    panel->ShowClaimRewardAd();
    EXPECT_EQ(Sent("gravemaw_event_ad_shown"), 1);
    // The event is checked before any frame has run, the reward after three. The steps give the
    // advert time to report its outcome, on which the grant depends.
    Frames(3);
    EXPECT_TRUE(save->IsDailyRewardAdClaimed());
    EXPECT_EQ(save->GetAdsPlayed(), 1);
    EXPECT_FALSE(BonusShown());
    const int64_t after = Wealth();
    // A repeated report of the advert.
    panel->ClaimRewardAd();
    EXPECT_EQ(Wealth(), after);
}

TEST_F(DailyRewardTest, TheAdvertEventIsSentEvenWhenTheAdvertCannotStart)
{
    adverts->SetMode(AdSandboxMode::NotReady);
    Open();
    EXPECT_FALSE(BonusShown());
    const int64_t before = Wealth();
    // Called although the button is hidden. The event counts the request to show an advert, so it
    // is sent once even though nothing plays, no reward is granted and the claim stays open.
    panel->ShowClaimRewardAd();
    Frames(3);
    EXPECT_EQ(Sent("gravemaw_event_ad_shown"), 1);
    EXPECT_EQ(Wealth(), before);
    EXPECT_FALSE(save->IsDailyRewardAdClaimed());
}

TEST_F(DailyRewardTest, TheAdvertButtonHidesAtTheDailyMaximum)
{
    // The plays are recorded on the save and not through this panel, so the maximum counts adverts
    // shown anywhere in the game. The free reward does not depend on it.
    for (int i = 0; i < 30; ++i)
        save->AdPlayed();
    Open();
    EXPECT_TRUE(FreeShown());
    EXPECT_FALSE(BonusShown());
}

// Where the advert button would be, one line says why it is not there, or that the advert did
// not play to the end.
TEST_F(DailyRewardTest, AMissingOrFailedAdvertSaysSoWhereItsButtonWas)
{
    auto notice = [&] { return panel->DailyRewardAdNotice->GetText(); };
    Open();
    EXPECT_TRUE(BonusShown());
    EXPECT_EQ(notice(), "");

    adverts->SetMode(AdSandboxMode::NotReady);
    Open();
    EXPECT_FALSE(BonusShown());
    EXPECT_EQ(notice(), "No advert is ready right now.");

    // Unlike NotReady, this mode lets the advert be offered and started, so the button is there at
    // first and the failure is known only after some frames.
    adverts->SetMode(AdSandboxMode::Fail);
    Open();
    ASSERT_TRUE(BonusShown());
    panel->ShowClaimRewardAd();
    Frames(3);
    EXPECT_FALSE(BonusShown());
    EXPECT_EQ(notice(), AdManager::kAdvertFailedText);
    EXPECT_FALSE(save->IsDailyRewardAdClaimed());

    // With adverts working again, the daily maximum is the one reason left for the button to be
    // missing.
    adverts->SetMode(AdSandboxMode::Ok);
    for (int i = 0; i < 30; ++i)
        save->AdPlayed();
    Open();
    EXPECT_FALSE(BonusShown());
    EXPECT_EQ(notice(), "No more adverts today.");
}

TEST_F(DailyRewardTest, APanelLeftOpenOverMidnightOffersTheNewDay)
{
    // Items are compared by address. That works because both the panel and drawOf draw from the
    // catalogue's own list, so the same item has the same address in both.
    const auto same = [](const DailyRewardPanel::Offers& a, const DailyRewardPanel::Offers& b)
    {
        return a.firstIsCoins == b.firstIsCoins && a.secondIsCoins == b.secondIsCoins &&
               a.firstItem == b.firstItem && a.secondItem == b.secondItem;
    };
    const auto drawOf = [&](int64_t day)
    { return DailyRewardPanel::DrawOffers(DailyRewardPanel::SeedOfDay(day), catalogue->StoreItems); };
    const auto localDay = [&] { return floor<days>(clock.NowLocal()).time_since_epoch().count(); };
    Open();
    panel->ClaimReward();
    ToMidnightPlus(-seconds(1));
    Frames(1);
    EXPECT_FALSE(FreeShown());
    const int64_t eve = localDay();
    EXPECT_TRUE(same(panel->Today(), drawOf(eve)));
    // Open() is not called again here: a single frame has to be enough for the open panel to
    // notice the new day and offer its free reward.
    ToMidnightPlus(seconds(1));
    Frames(1);
    EXPECT_TRUE(FreeShown());
    // These two checks guard the ones that follow. If the clock had not crossed midnight, or both
    // days drew the same offers, a panel still showing the old day would pass.
    ASSERT_EQ(localDay(), eve + 1);
    ASSERT_FALSE(same(drawOf(eve), drawOf(eve + 1))) << "these two days must draw different offers";
    // What is offered and granted now is the new day's draw, and today counts as claimed.
    EXPECT_TRUE(same(panel->Today(), drawOf(eve + 1)));
    panel->ClaimReward();
    EXPECT_TRUE(save->IsDailyRewardClaimed());
}

// Whole seconds left, the rest of a second dropped: a present between two seconds reads the
// lower number, so the first second after midnight reads 23:59:59, never 24:00:00.
TEST_F(DailyRewardTest, TheCountdownReadsTheTimeToLocalMidnight)
{
    // Negative offsets lie before midnight. At 1 ms past it 23:59:59.999 are left, cut to
    // 23:59:59, while exactly on midnight a whole day is left and reads 24:00:00. At 250 ms before
    // it less than a second is left, which reads 00:00:00.
    const struct
    {
        milliseconds fromMidnight;
        const char* text;
    } cases[] = {
        {-(hours(5) + minutes(59) + seconds(30)), "05:59:30"},
        {-(hours(5) + minutes(59) + milliseconds(29500)), "05:59:29"},
        {seconds(1), "23:59:59"},
        {milliseconds(1), "23:59:59"},
        {milliseconds(999), "23:59:59"},
        {seconds(0), "24:00:00"},
        {-seconds(1), "00:00:01"},
        {-milliseconds(1750), "00:00:01"},
        {-milliseconds(250), "00:00:00"},
    };
    // The countdown is given no text to write to; it uses the one on its own object, so both
    // components go on the same object.
    GameObject& object = scene().CreateObject("Countdown");
    auto& text = object.AddComponent<ui::Text>();
    object.AddComponent<DailyRewardCountDown>();
    for (const auto& c : cases)
    {
        // One countdown serves all the cases while the time jumps both forwards and back, so its
        // text must follow the clock and not count down from an earlier value.
        ToMidnightPlus(c.fromMidnight);
        Frames(1);
        EXPECT_EQ(text.GetText(), c.text) << c.fromMidnight.count() << " ms from midnight";
    }
    std::string out;
    // 360061 seconds are 100 hours, 1 minute and 1 second. The hours neither wrap at 24 nor get
    // cut to two digits.
    DailyRewardCountDown::FormatLeft(out, 100 * 3600 + 61);
    EXPECT_EQ(out, "100:01:01");
}
} // namespace
} // namespace gm
