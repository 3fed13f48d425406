/*
 * Runs the choice of a boost before a run. Awake builds the options, Start either begins the run
 * at once or sets the countdown, and Update ticks it until it expires. Taps, an advert's reward
 * and the expiry all lead to StartGame, whose _gameStarted flag makes later arrivals do nothing.
 * Options are addressed by their index in _options, and their items are pointers into the store's
 * list, which must stay in place while the panel lives.
 */
#include "economy/BoostPanel.h"

#include "economy/BoostItem.h"
#include "economy/StoreItemManager.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "player/Player.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "weapons/IWeaponHolder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gm
{
namespace
{
// The boosts a run can start with, in an order drawn afresh: every item gets a random key
// and the lowest comes first.
std::vector<const StoreItem*> ShuffledBoosts(const StoreItemManager& store, Random& random)
{
    // Revive is left out because it is no boost to start a run with; ApplyItemEffect does nothing
    // for it.
    std::vector<std::pair<float, const StoreItem*>> keyed;
    for (const StoreItem& item : store.StoreItems)
        if (item.Type == StoreItem::ItemType::Boost && item.Boost != StoreItem::BoostType::Revive)
            keyed.emplace_back(random.Value(), &item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const StoreItem*> items;
    items.reserve(keyed.size());
    for (const auto& entry : keyed)
        items.push_back(entry.second);
    return items;
}

const StoreItem* FirstWeaponEntry(const StoreItemManager& store)
{
    for (const StoreItem& item : store.StoreItems)
        if (item.Type == StoreItem::ItemType::Weapon)
            return &item;
    return nullptr;
}

// Null when no game is registered, when there is no hero, or when the hero is not a T, so callers
// must check the result.
template <typename T> T* BoostHero()
{
    GameManager* game = GameManager::Registered();
    return game ? dynamic_cast<T*>(game->SingletonPlayer.Get()) : nullptr;
}
} // namespace

void BoostPanel::Awake()
{
    // The tap only cancels the countdown; the run itself is started from Update once the countdown
    // reports that it has expired.
    if (ui::Button* cancel = CancelButton.Get())
        cancel->OnClick.AddListener([this] { _countdown.Cancel(); });
    Build();
}

void BoostPanel::Build()
{
    StoreItemManager* store = StoreItemManager::Instance();
    SaveManager* save = SaveManager::Instance();
    if (!store || !save)
        return;
    Random& random = GetEngine().GetRandom();

    // Up to two boosts the player owns.
    for (const StoreItem* item : ShuffledBoosts(*store, random))
    {
        // This cap also keeps the unsigned subtractions 3 - owned and 2 - owned below from
        // wrapping round.
        if (_options.size() >= 2)
            break;
        if (save->InvItemCount(item->UniqueId) > 0)
            AddOption(OptionKind::Owned, item);
    }

    // The remaining places: coin offers where the balance allows, and the last place is
    // always an advert offer, shown only when an advert can be watched.
    const size_t owned = _options.size();
    const AdManager* ads = AdManager::Instance();
    const bool advertAvailable = ads && ads->CanOfferRewarded(AdManager::kRewardedBoostScreen);
    // A fresh draw over the same boosts, so one already shown as owned can come up again as an
    // offer.
    const std::vector<const StoreItem*> offers = ShuffledBoosts(*store, random);
    bool noticed = false;
    for (size_t j = 0; j < offers.size() && j < 3 - owned; ++j)
    {
        const StoreItem* item = offers[j];
        // With nothing owned, j runs 0 to 2 and j == 2 is the advert place; with two owned, only j
        // == 0 runs and it is the advert place. An earlier place turns into an advert too when the
        // item costs more than the balance, say 50 against 30 coins.
        const bool isAd = save->GetCoins() < item->Price || j == 2 - owned;
        if (!isAd)
            AddOption(OptionKind::Coins, item);
        else if (advertAvailable)
            AddOption(OptionKind::Advert, item);
        else if (ads && !noticed)
        {
            // One line for the missing adverts, however many places they would have taken.
            noticed = true;
            // The notice is not added to _options, so it takes no index and cannot be chosen.
            BoostItem::MakeNotice(GetScene(), NoticeTemplate, ItemHolder.Get(),
                                  ads->OfferUnavailableText(AdManager::kRewardedBoostScreen));
        }
    }

    // The coin gun comes on top of the three places. The weapon entry gives the card its name and
    // icon, and it must not be null, since OnOptionClicked dereferences the item of whichever
    // option was tapped.
    if (save->IsCoinGunUnlocked())
        if (const StoreItem* weapon = FirstWeaponEntry(*store))
            AddOption(OptionKind::CoinGun, weapon);
}

void BoostPanel::AddOption(OptionKind kind, const StoreItem* item)
{
    // The tap captures the position the option is about to take. That holds because each call
    // pushes exactly one option and none is ever removed.
    const size_t index = _options.size();
    BoostItem* view = BoostItem::MakeOption(GetScene(), ItemTemplate, ItemHolder.Get(),
                                            [this, index] { OnOptionClicked(index); });
    if (view)
    {
        SaveManager* save = SaveManager::Instance();
        switch (kind)
        {
        case OptionKind::Owned:
            view->UpdateItem(item->Name, save ? save->InvItemCount(item->UniqueId) : 0, item->Price,
                             item->Icon, false, 0);
            break;
        // The count is passed as 0 even if the player owns some, so that the card shows the price
        // tag.
        case OptionKind::Coins:
            view->UpdateItem(item->Name, 0, item->Price, item->Icon, false, 0);
            break;
        case OptionKind::Advert:
            view->UpdateItem(item->Name, 0, item->Price, item->Icon, true, 0);
            break;
        case OptionKind::CoinGun:
            view->UpdateSCG(item->Name, item->Icon, kCoinGunCost);
            break;
        }
    }
    // The option is kept even when no card could be made, so Choose still works without the
    // templates.
    _options.push_back(Option{kind, item, Handle<BoostItem>(view)});
}

void BoostPanel::Choose(size_t index)
{
    OnOptionClicked(index);
}

void BoostPanel::OnOptionClicked(size_t index)
{
    // A tap that comes after the start must not spend an item or coins.
    if (_gameStarted || index >= _options.size())
        return;
    const Option option = _options[index];
    const StoreItem& item = *option.Item;
    SaveManager* save = SaveManager::Instance();
    switch (option.Kind)
    {
    case OptionKind::Owned:
        if (save)
            save->ConsumeItem(item.UniqueId);
        ApplyItemEffect(item);
        break;
    case OptionKind::Coins:
        if (save)
            save->ModifyCoins(-item.Price);
        ApplyItemEffect(item);
        break;
    case OptionKind::Advert:
    {
        const StoreItem* chosen = &item;
        // The first callback grants the boost and the second handles a skipped or failed advert.
        // Both resume the countdown that is paused below.
        const bool started = _advert.Request(
            *this, AdManager::kRewardedBoostScreen,
            [this, chosen]
            {
                if (_gameStarted)
                    return;
                if (SaveManager* s = SaveManager::Instance())
                    s->AdPlayed();
                _countdown.SetPaused(false);
                ApplyItemEffect(*chosen);
            },
            // Skipped or failed: no boost, and the countdown goes on so the run still starts.
            // The card says so in the offer's place.
            [this, index]
            {
                _countdown.SetPaused(false);
                // The card is hidden but its option stays in _options, so the indexes held by the
                // other cards remain right.
                if (BoostItem* view = index < _options.size() ? _options[index].View.Get() : nullptr)
                    view->GetGameObject().SetActive(false);
                BoostItem::MakeNotice(GetScene(), NoticeTemplate, ItemHolder.Get(), AdManager::kAdvertFailedText);
            });
        // A refused request leaves the countdown running and the option in place.
        if (!started)
            return;
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->OnAdShown("boost_screen");
        // Without the pause the countdown could run out behind the advert and start the run
        // without the boost.
        _countdown.SetPaused(true);
        break;
    }
    case OptionKind::CoinGun:
        StartGame();
        if (IWeaponHolder* hero = BoostHero<IWeaponHolder>())
            hero->ChangeWeapon("SCG", 1);
        break;
    }
}

// StartBoost bypasses the countdown, but an id the store does not know falls through to the normal
// panel. Without a save, or with no attempts yet, the run starts at once.
void BoostPanel::Start()
{
    if (const StoreItemManager* store = StoreItemManager::Instance(); store && !StartBoost.empty())
        if (const StoreItem* item = store->Find(StartBoost))
        {
            ApplyItemEffect(*item);
            return;
        }
    SaveManager* save = SaveManager::Instance();
    if (!save || save->GetAttempts() <= 0)
        StartGame();
    // Also reached after StartGame above, where it has no effect because Update returns early once
    // the run has started.
    _countdown.Reset(static_cast<float>(CountDownTimer));
}

void BoostPanel::Update()
{
    if (_gameStarted)
        return;
    _countdown.Tick(GetTime().DeltaTime());
    // Shown before the expiry check, so the display is brought up to date in the final frame too.
    _countdown.Show(CountDownText.Get(), CountDownBg.Get());
    if (_countdown.Expired())
        StartGame();
}

void BoostPanel::OnEnable()
{
    // StartGame hides the panel, and OnDisable then lets the world move again.
    if (GameManager* game = GameManager::Registered())
        game->MovingPaused = true;
}

void BoostPanel::OnDisable()
{
    if (GameManager* game = GameManager::Registered())
        game->MovingPaused = false;
}

// The run starts even if there is no hero or the item has no starting effect.
void BoostPanel::ApplyItemEffect(const StoreItem& item)
{
    if (_gameStarted)
        return;
    if (Player* hero = BoostHero<Player>())
    {
        switch (item.Boost)
        {
        case StoreItem::BoostType::Speed:
            // Speed and armor take the effect rounded down, so 5.9 counts as 5, while health and
            // time take it unrounded.
            hero->ApplySpeedBoost(item.Tier, static_cast<int>(std::floor(item.BoostEffect)));
            break;
        case StoreItem::BoostType::Armor:
            hero->ApplyInvincibleBoost(item.Tier, std::floor(item.BoostEffect));
            break;
        case StoreItem::BoostType::Health:
            hero->ApplyHealthBoost(item.BoostEffect);
            break;
        case StoreItem::BoostType::Time:
            hero->ApplyTimeBoost(item.BoostEffect);
            break;
        case StoreItem::BoostType::None:
        case StoreItem::BoostType::Revive:
            break;
        }
    }
    StartGame();
}

void BoostPanel::StartGame()
{
    if (_gameStarted)
        return;
    // Set before the calls below, so that anything they trigger that comes back here returns at
    // once.
    _gameStarted = true;
    // Whatever an advert of this panel reports from now on changes nothing.
    _advert.Forget();
    GetGameObject().SetActive(false);
    if (LevelManager* level = LevelManager::Registered())
        level->LevelStart();
    if (GameManager* game = GameManager::Registered())
        game->SessionStartTime = GetTime().Now();
    log::Debug("Run started from the boost panel");
}
} // namespace gm
