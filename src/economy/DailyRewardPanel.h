#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace gm
{
class IClock;
struct StoreItem;
namespace ui
{
class Button;
class Image;
class Text;
} // namespace ui

// Once per local day a free reward, and a second one for a rewarded advert: coins or one unit
// of a store item, drawn from a generator seeded with the date so that they hold all day.
// A reward is granted only while today's claim is open, and the offers are drawn again when
// local midnight passes with the panel open, so yesterday's offer is never granted as today's.
class DailyRewardPanel : public Component
{
public:
    static constexpr const char* kAdLocation = "daily_rewards";

    Handle<GameObject> RewardOpenerPanel;
    Handle<ui::Image> RewardOpenerImage;
    Handle<ui::Button> DailyRewardButton;
    Handle<ui::Button> DailyRewardAdButton;
    // In the advert button's place while no advert can be watched, or after one that did not
    // play to the end: one line saying so.
    Handle<ui::Text> DailyRewardAdNotice;
    Handle<ui::Text> DailyRewardTitle;
    Handle<ui::Text> DailyRewardAdTitle;
    Sprite CoinSprite;
    Handle<ui::Image> DailyRewardImage;
    Handle<ui::Image> DailyRewardAdImage;
    int32_t DailyRewardCoinAmount = 500;

    // The day's offers, from the seed alone (seconds from 1970-01-01 to today's local midnight).
    struct Offers
    {
        bool firstIsCoins = true;
        bool secondIsCoins = true;
        // Null when the item is coins, or when the catalogue has too few reward items (then the
        // offer is coins too).
        const StoreItem* firstItem = nullptr;
        const StoreItem* secondItem = nullptr;
    };
    static Offers DrawOffers(int32_t seed, const std::vector<StoreItem>& catalogue);
    static int32_t SeedOfDay(int64_t daysSinceEpoch);

    void ClaimReward();
    void ShowClaimRewardAd();
    void ClaimRewardAd();
    const Offers& Today() const { return _offers; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    int64_t LocalDay() const;
    void Evaluate();
    // Draws again when the day changed since the offers were made.
    void CatchUpWithTheDay();
    bool Grant(bool advert, bool coins, const StoreItem* item);

    Offers _offers;
    int64_t _offersDay = 0;
};

// The time left until the next day's rewards, "hh:mm:ss", on the text of its own object.
class DailyRewardCountDown : public Component
{
public:
    void Awake() override;
    void FixedUpdate() override;
    // The text for `secondsLeft` seconds.
    static void FormatLeft(std::string& out, int64_t secondsLeft);
    // Whole seconds from the clock's present instant to `next` (local time), the part of a
    // second left over dropped: half a second after midnight reads 23:59:59, not 24:00:00.
    static int64_t SecondsLeft(std::chrono::local_seconds next, const IClock& clock);

private:
    Handle<ui::Text> _countdown;
    std::string _buffer;
};
} // namespace gm
