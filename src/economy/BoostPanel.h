#pragma once

#include "economy/OfferCountdown.h"
#include "economy/RewardedOffer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gm
{
class BoostItem;
struct StoreItem;
struct Template;
namespace ui
{
class Button;
class Image;
class Text;
} // namespace ui

// The panel before a run: a short countdown during which the player may pick one boost (up to
// two owned ones, offers for coins or for a rewarded advert, the coin gun once unlocked).
// Choosing applies the boost to the hero and starts the run; the countdown running out starts
// it without one. The first run of a save skips the panel. The world stays halted while it is
// shown; the run is started exactly once, and nothing the panel offered acts after that.
class BoostPanel : public Component
{
public:
    // What a built option stands for.
    enum class OptionKind
    {
        Owned,
        Coins,
        Advert,
        CoinGun,
    };
    struct Option
    {
        OptionKind Kind = OptionKind::Owned;
        const StoreItem* Item = nullptr;
        Handle<BoostItem> View;
    };

    static constexpr int32_t kCoinGunCost = 10;

    const Template* ItemTemplate = nullptr;
    // The card that says why the advert offer is missing, in its place.
    const Template* NoticeTemplate = nullptr;
    Handle<GameObject> ItemHolder;
    Handle<ui::Text> CountDownText;
    int32_t CountDownTimer = 5;
    Handle<ui::Image> CountDownBg;
    Handle<ui::Button> CancelButton;
    // Developer runs (balance measurements): the UniqueId of a boost every run starts with,
    // free and without the panel's countdown; empty for the panel as players see it.
    std::string StartBoost;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Applies the boost of `item` to the hero, then starts the run.
    void ApplyItemEffect(const StoreItem& item);
    // Hides the panel and starts the run; only the first call does anything.
    void StartGame();

    // Chooses the option at `index` as a tap on it would.
    void Choose(size_t index);
    const std::vector<Option>& Options() const { return _options; }
    const OfferCountdown& Countdown() const { return _countdown; }
    bool GameStarted() const { return _gameStarted; }

private:
    void Build();
    void AddOption(OptionKind kind, const StoreItem* item);
    void OnOptionClicked(size_t index);

    OfferCountdown _countdown;
    RewardedOffer _advert;
    std::vector<Option> _options;
    bool _gameStarted = false;
};
} // namespace gm
