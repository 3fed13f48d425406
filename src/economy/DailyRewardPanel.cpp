/*
 * Draws two offers for each local day, shows them, and hands each one out against a claim recorded
 * in the save. Evaluate runs when the panel is enabled and again when the local day differs from
 * _offersDay; it replaces _offers and sets both buttons and the notice to match. The free button
 * leads straight to Grant, the advert button reaches it through the AdManager's success callback,
 * and both routes catch up with the day first. The countdown is a separate component that asks the
 * save for the next reward time on every fixed update.
 */
#include "economy/DailyRewardPanel.h"

#include "economy/StoreItemManager.h"
#include "persistence/SaveManager.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/format/NetFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <vector>

namespace gm
{
namespace
{
void ShowButton(const Handle<ui::Button>& button, bool shown)
{
    if (ui::Button* b = button.Get())
        b->GetGameObject().SetActive(shown);
}

// `item` may be null only when `coins` is true, which DrawOffers guarantees: its fields are read
// only in the branch for an item.
void ShowOffer(const Handle<ui::Text>& title, const Handle<ui::Image>& image, bool coins,
               const StoreItem* item, int32_t coinAmount, const Sprite& coinSprite)
{
    if (ui::Text* t = title.Get())
        t->SetText(coins ? "Credits x" + std::to_string(coinAmount) : item->Name);
    if (ui::Image* i = image.Get())
    {
        i->Sprite = coins ? coinSprite : item->Icon;
        // White is written for coins too, so the tint of an item shown earlier does not stay on
        // the coin picture after a redraw.
        i->Color = coins ? Color::White() : item->IconColor;
    }
}
} // namespace

int32_t DailyRewardPanel::SeedOfDay(int64_t daysSinceEpoch)
{
    // The product is narrowed to 32 bits: day 20000 gives 1728000000, while day 24856 gives
    // 2147558400, which wraps to -2147408896.
    return static_cast<int32_t>(daysSinceEpoch * 86400);
}

// The returned pointers refer to elements of `catalogue`, so they hold only while that vector
// lives and does not reallocate.
DailyRewardPanel::Offers DailyRewardPanel::DrawOffers(int32_t seed, const std::vector<StoreItem>& catalogue)
{
    // The step through uint32_t keeps a negative seed from being sign-extended: -1 becomes
    // 4294967295, not the largest 64-bit value.
    Random random(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
    Offers offers;
    // The order of draws is part of the result: both coin draws come first, then one key per
    // reward item in catalogue order. Drawing in another order, or adding or moving a reward item,
    // changes the offers of a given day.
    offers.firstIsCoins = random.NextFloat() < 0.2f;
    offers.secondIsCoins = random.NextFloat() < 0.2f;
    std::vector<std::pair<float, const StoreItem*>> keyed;
    for (const StoreItem& item : catalogue)
        if (item.AvailableAsReward)
            keyed.emplace_back(random.NextFloat(), &item);
    // The two smallest keys win, so the offers are different catalogue entries: keys 0.7, 0.1 and
    // 0.4 for A, B and C put B first and C second. Equal keys keep catalogue order, so a tie has
    // one outcome.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // A catalogue short of reward items offers coins in their place.
    if (keyed.size() < 2)
        offers.firstIsCoins = offers.secondIsCoins = true;
    else
    {
        offers.firstItem = offers.firstIsCoins ? nullptr : keyed[0].second;
        offers.secondItem = offers.secondIsCoins ? nullptr : keyed[1].second;
    }
    return offers;
}

void DailyRewardPanel::Awake()
{
    // The listeners hold a handle, not `this`, so a click that comes after the panel has gone does
    // nothing.
    Handle<DailyRewardPanel> self(this);
    if (ui::Button* b = DailyRewardButton.Get())
        b->OnClick.AddListener(
            [self]
            {
                if (self)
                    self->ClaimReward();
            });
    if (ui::Button* b = DailyRewardAdButton.Get())
        b->OnClick.AddListener(
            [self]
            {
                if (self)
                    self->ShowClaimRewardAd();
            });
}

int64_t DailyRewardPanel::LocalDay() const
{
    using namespace std::chrono;
    // Days are floored on local time, so the number changes at local midnight: 1970-01-02 00:30
    // gives 1.
    return floor<days>(GetEngine().Clock().NowLocal()).time_since_epoch().count();
}

void DailyRewardPanel::OnEnable()
{
    Evaluate();
}

void DailyRewardPanel::Evaluate()
{
    _offersDay = LocalDay();
    StoreItemManager* store = StoreItemManager::Instance();
    // Static, so the reference below has a lasting vector to bind to; a temporary here would turn
    // the choice into a copy of the catalogue.
    static const std::vector<StoreItem> kNoItems;
    // By reference: the offers point into the catalogue.
    const std::vector<StoreItem>& catalogue = store ? store->StoreItems : kNoItems;
    _offers = DrawOffers(SeedOfDay(_offersDay), catalogue);
    ShowOffer(DailyRewardTitle, DailyRewardImage, _offers.firstIsCoins, _offers.firstItem,
              DailyRewardCoinAmount, CoinSprite);
    ShowOffer(DailyRewardAdTitle, DailyRewardAdImage, _offers.secondIsCoins, _offers.secondItem,
              DailyRewardCoinAmount, CoinSprite);
    SaveManager* save = SaveManager::Instance();
    AdManager* ads = AdManager::Instance();
    ShowButton(DailyRewardButton, save && !save->IsDailyRewardClaimed());
    // `due` implies that `ads` is not null, which is what lets the lines below call it.
    const bool due = save && ads && !save->IsDailyRewardAdClaimed();
    ShowButton(DailyRewardAdButton, due && ads->CanOfferRewarded(AdManager::kRewardedDailyRewardScreen));
    if (ui::Text* notice = DailyRewardAdNotice.Get())
        notice->SetText(due ? ads->OfferUnavailableText(AdManager::kRewardedDailyRewardScreen)
                            : std::string_view{});
}

void DailyRewardPanel::CatchUpWithTheDay()
{
    // Any difference counts, so a clock set back to an earlier day also draws again.
    if (LocalDay() != _offersDay)
        Evaluate();
}

void DailyRewardPanel::FixedUpdate()
{
    CatchUpWithTheDay();
}

// `item` must not be null unless `coins` is true. The opener is filled and shown only after the
// save has accepted the claim.
bool DailyRewardPanel::Grant(bool advert, bool coins, const StoreItem* item)
{
    SaveManager* save = SaveManager::Instance();
    // The reward and its claim go into one save, so no failure between two writes can grant
    // it twice; a reward claimed already grants nothing.
    if (!save ||
        !save->ClaimDailyReward(advert, DailyRewardCoinAmount, coins ? std::string_view{} : item->UniqueId))
        return false;
    if (ui::Image* image = RewardOpenerImage.Get())
    {
        image->Sprite = coins ? CoinSprite : item->Icon;
        image->Color = coins ? Color::White() : item->IconColor;
    }
    if (GameObject* opener = RewardOpenerPanel.Get())
        opener->SetActive(true);
    return true;
}

void DailyRewardPanel::ClaimReward()
{
    // A tap can come after midnight but before the next FixedUpdate; without this it would claim
    // yesterday's offer.
    CatchUpWithTheDay();
    Grant(false, _offers.firstIsCoins, _offers.firstItem);
    ShowButton(DailyRewardButton, false);
}

void DailyRewardPanel::ShowClaimRewardAd()
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnAdShown(kAdLocation);
    AdManager* ads = AdManager::Instance();
    if (!ads)
        return;
    Handle<DailyRewardPanel> self(this);
    ads->ShowRewardedAd(
        AdManager::kRewardedDailyRewardScreen,
        [self]
        {
            // The played advert is recorded even when the panel has gone; the reward below needs
            // the panel.
            if (SaveManager* save = SaveManager::Instance())
                save->AdPlayed();
            if (self)
                self->ClaimRewardAd();
        },
        [self]
        {
            if (!self)
                return;
            // The notice takes the button's place until Evaluate next sets both.
            ShowButton(self->DailyRewardAdButton, false);
            if (ui::Text* notice = self->DailyRewardAdNotice.Get())
                notice->SetText(AdManager::kAdvertFailedText);
        });
}

void DailyRewardPanel::ClaimRewardAd()
{
    // The day may turn while the advert plays: one begun at 23:59:50 and finished at 00:00:10
    // grants the new day's second offer.
    CatchUpWithTheDay();
    Grant(true, _offers.secondIsCoins, _offers.secondItem);
    ShowButton(DailyRewardAdButton, false);
}

void DailyRewardCountDown::Awake()
{
    _countdown = GetComponent<ui::Text>();
}

void DailyRewardCountDown::FormatLeft(std::string& out, int64_t secondsLeft)
{
    // A time already past reads 00:00:00. Hours are not wrapped at a day: 3725 gives 01:02:05 and
    // 90000 gives 25:00:00.
    secondsLeft = std::max<int64_t>(secondsLeft, 0);
    NetFormat::FormatTo(out, "{0:00}:{1:00}:{2:00}", secondsLeft / 3600, secondsLeft / 60 % 60,
                        secondsLeft % 60);
}

int64_t DailyRewardCountDown::SecondsLeft(std::chrono::local_seconds next, const IClock& clock)
{
    // The clock's present to the tick: NowLocal is floored to whole seconds, and the time
    // left from a floored present is a second high for all but its first instant.
    const std::chrono::local_time<std::chrono::system_clock::duration> now(clock.NowUtc().time_since_epoch() +
                                                                           clock.UtcOffset());
    // Floor rounds down below zero as well: a quarter of a second past `next` gives -1, which
    // FormatLeft shows as zero.
    return std::chrono::floor<std::chrono::seconds>(next - now).count();
}

void DailyRewardCountDown::FixedUpdate()
{
    ui::Text* text = _countdown.Get();
    SaveManager* save = SaveManager::Instance();
    if (!text || !save)
        return;
    FormatLeft(_buffer, SecondsLeft(save->GetNextDailyRewardTime(), GetEngine().Clock()));
    text->SetText(_buffer);
}
} // namespace gm
