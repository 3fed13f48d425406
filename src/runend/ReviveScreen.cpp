/*
 * Runs the choice between reviving and ending the run after a death. OnEnable halts the world,
 * resets the countdown and lets Refresh build the options. A click goes through OnOptionClicked to
 * a revive, directly or once a rewarded advert pays out, while an expired countdown leads through
 * ShowDeathText and its routine to ShowResults. _decisionOpen is the shared gate: the first revive
 * or result closes it, and later clicks, ticks and advert rewards then do nothing. _runEnded makes
 * the end of a run final for this screen.
 */
#include "runend/ReviveScreen.h"

#include "economy/BoostItem.h"
#include "economy/StoreItemManager.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"
#include "run/IRunHud.h"
#include "run/LevelManager.h"
#include "runend/RecentRuns.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "weapons/IWeaponHolder.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
constexpr std::string_view kReviveCoinGunName = "SCG";

// The pointer aims at the store's own entry, so it is good only while that entry stays in place;
// Refresh looks it up anew.
const StoreItem* FindReviveItem()
{
    StoreItemManager* store = StoreItemManager::Instance();
    if (!store)
        return nullptr;
    for (const StoreItem& item : store->StoreItems)
        if (item.Type == StoreItem::ItemType::Boost && item.Boost == StoreItem::BoostType::Revive)
            return &item;
    return nullptr;
}

// The weapons an advert revive may hand over: every tier-3 weapon but the coin gun.
std::vector<const Weapon*> TierThreeWeapons()
{
    std::vector<const Weapon*> weapons;
    if (WeaponManager* manager = WeaponManager::Registered())
        for (const Weapon* weapon : manager->GetAllWeapons())
            if (weapon && weapon->WeaponTier == 3 && weapon->WeaponName != kReviveCoinGunName)
                weapons.push_back(weapon);
    return weapons;
}

// The hero, as what can be handed a weapon.
IWeaponHolder* ReviveHero()
{
    GameManager* game = GameManager::Registered();
    // dynamic_cast gives null for a missing hero as well as for one that cannot hold weapons, so
    // callers need one check.
    return game ? dynamic_cast<IWeaponHolder*>(game->SingletonPlayer.Get()) : nullptr;
}

void SetReviveAlpha(ui::Graphic* graphic, float alpha)
{
    if (graphic)
        graphic->Color.a = alpha;
}

void ShowRevivePart(GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}
} // namespace

ReviveScreen::Counts& ReviveScreen::ProgramCounts()
{
    // One tally for the whole program, shared by every ReviveScreen and kept when a screen is
    // destroyed.
    static Counts counts;
    return counts;
}

void ReviveScreen::Awake()
{
    // The listeners go in here because OnEnable runs at each death and would add another copy
    // every time. Cancel acts on the countdown, whereas the second button ends the run at once.
    if (ui::Button* cancel = CancelButton.Get())
        cancel->OnClick.AddListener([this] { _countdown.Cancel(); });
    if (ui::Button* end = CancelButton2.Get())
        end->OnClick.AddListener([this] { ShowResults(); });
}

float ReviveScreen::SecondsIntoRun() const
{
    const GameManager* game = GameManager::Registered();
    // Without a game manager the start counts as 0, so the result is the plain clock time.
    return GetTime().Now() - (game ? game->SessionStartTime : 0.0f);
}

void ReviveScreen::OnEnable()
{
    // Once the run has ended, enabling the screen again leaves the choice closed, so no option or
    // countdown can act.
    _decisionOpen = !_runEnded;
    _optionsLocked = false;
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (analytics)
        analytics->OnReviveMenuDisplayed();
    if (ui::Button* cancel = CancelButton.Get())
        cancel->GetGameObject().SetActive(true);
    if (ui::Button* end = CancelButton2.Get())
        end->GetGameObject().SetActive(false);
    // The death message fades in anew at each death.
    if (ui::Image* bg = DeathTextBg.Get())
        bg->GetGameObject().SetActive(false);

    GameManager* game = GameManager::Registered();
    // A death with no time left counts as infection; one with time still on the clock counts as
    // damage. The same flag picks the background, the sprite and the analytics label.
    const bool infection = game && game->TimeLeft <= 0.0f;
    ShowRevivePart(InfectionBg.Get(), infection);
    ShowRevivePart(HealthBg.Get(), !infection);
    if (ui::Image* inner = DeathInnerBg.Get())
        inner->Sprite = infection ? InfectionSprite : DamageSprite;
    if (analytics)
    {
        analytics->OnPlayerDied(SecondsIntoRun(), infection ? "infection" : "damage");
        if (FreeRevives == kFreeRevives)
            analytics->OnFirstDeath();
    }
    if (game)
        game->MovingPaused = true;
    _countdown.Reset(static_cast<float>(CountDownTimer));
    Refresh();
}

void ReviveScreen::OnDisable()
{
    // An advert still playing for this screen grants nothing once it is gone.
    _advert.Forget();
    if (GameManager* game = GameManager::Registered())
        game->MovingPaused = false;
}

void ReviveScreen::Refresh()
{
    GameManager* game = GameManager::Registered();
    SaveManager* save = SaveManager::Instance();
    if (ui::Text* text = DeathText.Get())
    {
        const std::optional<std::string> name = save ? save->GetPlayerName() : std::nullopt;
        // A name "R7" and a killer named "Drone" give "R7 terminated by Drone"; with no name the
        // leading space is cut and "terminated by Drone" is left.
        _text = name.value_or(std::string());
        const DamageSource* killer = game ? game->DamageSource : nullptr;
        if (killer && killer->Id == DamageSource::Infection().Id)
            _text += " taken over by Virus";
        else if (killer)
            _text += " terminated by " + killer->Name;
        else
            // Leaving the play area names no killer.
            _text += " terminated";
        // A robot not yet dispatched has no designation to lead with.
        if (!_text.empty() && _text.front() == ' ')
            _text.erase(0, 1);
        text->SetText(_text);
    }

    if (GameObject* holder = ItemHolder.Get())
    {
        std::vector<Transform*> children = holder->GetTransform().Children();
        for (Transform* child : children)
        {
            child->GetGameObject().SetActive(false);
            GetScene().Destroy(child->GetGameObject());
        }
    }
    _options.clear();

    _reviveItem = FindReviveItem();
    if (!_reviveItem || !save)
        return;
    const StoreItem& item = *_reviveItem;
    // Free revives open this option even with none in the inventory; OnOptionClicked spends the
    // free ones first.
    if (save->InvItemCount(item.UniqueId) > 0 || FreeRevives > 0)
        AddOption(OptionKind::Use, item);
    if (save->GetCoins() >= item.Price)
        AddOption(OptionKind::Buy, item);
    const AdManager* ads = AdManager::Instance();
    if (ads && ads->CanOfferRewarded(AdManager::kRewardedReviveScreen))
    {
        AddOption(OptionKind::Advert, item);
        // The weapon is drawn from the tier-3 weapons other than the coin gun; without any
        // there is nothing to hand over.
        if (!TierThreeWeapons().empty())
            AddOption(OptionKind::AdvertWeapon, item);
    }
    else if (ads)
        BoostItem::MakeNotice(GetScene(), NoticeTemplate, ItemHolder.Get(),
                              ads->OfferUnavailableText(AdManager::kRewardedReviveScreen));
}

void ReviveScreen::AddOption(OptionKind kind, const StoreItem& reviveItem)
{
    // The index is the place this option will take in _options, so the click handler finds the
    // right entry. It holds because the push_back below runs even when no view could be made.
    const size_t index = _options.size();
    BoostItem* view = BoostItem::MakeOption(GetScene(), ItemTemplate, ItemHolder.Get(),
                                            [this, index] { OnOptionClicked(index); });
    if (view)
    {
        SaveManager* save = SaveManager::Instance();
        switch (kind)
        {
        case OptionKind::Use:
            view->UpdateItem(reviveItem.Name, save ? save->InvItemCount(reviveItem.UniqueId) : 0,
                             reviveItem.Price, reviveItem.Icon, false, FreeRevives);
            break;
        case OptionKind::Buy:
            view->UpdateItem(reviveItem.Name, 0, reviveItem.Price, reviveItem.Icon, false, 0);
            break;
        case OptionKind::Advert:
            view->UpdateItem(reviveItem.Name, 0, reviveItem.Price, reviveItem.Icon, true, 0);
            break;
        case OptionKind::AdvertWeapon:
            view->UpdateItem(reviveItem.Name + " + T3 Weapon", 0, reviveItem.Price, reviveItem.Icon, true, 0);
            view->ShowSecondaryImage();
            break;
        }
    }
    _options.push_back(Option{kind, Handle<BoostItem>(view)});
}

void ReviveScreen::Choose(size_t index)
{
    OnOptionClicked(index);
}

void ReviveScreen::OnOptionClicked(size_t index)
{
    // A click is dropped once the choice is closed, the options are locked, the countdown is
    // ending or an advert is pending; this keeps one death from being paid for twice.
    if (!_decisionOpen || _optionsLocked || _countdown.Ending() || _advert.Waiting() ||
        index >= _options.size() || !_reviveItem)
        return;
    SaveManager* save = SaveManager::Instance();
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    const StoreItem& item = *_reviveItem;
    switch (_options[index].Kind)
    {
    case OptionKind::Use:
        // Free revives go first: with 1 free and 2 owned, this click leaves 0 free and 2 owned.
        if (FreeRevives <= 0)
        {
            if (save)
                save->ConsumeItem(item.UniqueId);
            ++ProgramCounts().owned;
        }
        else
        {
            --FreeRevives;
            ++ProgramCounts().free;
        }
        if (analytics)
            analytics->OnPlayerRevived(SecondsIntoRun(), "inventory");
        ReviveResotoreWeapon();
        break;
    case OptionKind::Buy:
        // The price is taken and counted before the revive, which closes the decision and switches
        // this screen off.
        if (save)
            save->ModifyCoins(-item.Price);
        ++ProgramCounts().coins;
        if (analytics)
            analytics->OnPlayerRevived(SecondsIntoRun(), "purchase");
        ReviveResotoreWeapon();
        break;
    case OptionKind::Advert:
        RequestAdvert(false);
        break;
    case OptionKind::AdvertWeapon:
        RequestAdvert(true);
        break;
    }
}

void ReviveScreen::RequestAdvert(bool withWeapon)
{
    const bool started = _advert.Request(
        *this, AdManager::kRewardedReviveScreen,
        [this, withWeapon]
        {
            // The reward comes in later, from the advert, so the choice may be closed by then;
            // nothing is booked or granted in that case.
            if (!_decisionOpen)
                return;
            if (SaveManager* save = SaveManager::Instance())
                save->AdPlayed();
            _countdown.SetPaused(false);
            ++(withWeapon ? ProgramCounts().advertWeapon : ProgramCounts().advert);
            if (withWeapon)
                ReviveWithWeapon();
            else
                ReviveResotoreWeapon();
        },
        // Skipped or failed: no revive, and the countdown goes on so the run can still end
        // (unless it is over: then the death message's wait goes on).
        [this]
        {
            if (!_optionsLocked)
                _countdown.SetPaused(false);
        });
    if (!started)
        return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    {
        analytics->OnPlayerRevived(SecondsIntoRun(), "ads");
        analytics->OnAdShown(withWeapon ? "revive_screen_t3_weapon" : "revive_screen");
    }
    // Update does nothing while paused, so the countdown cannot run out during the advert; the two
    // callbacks let it go on.
    _countdown.SetPaused(true);
}

void ReviveScreen::CloseDecision()
{
    _decisionOpen = false;
    _advert.Forget();
}

void ReviveScreen::Revive()
{
    if (!_decisionOpen)
        return;
    // Closing first makes a second call, for instance from a late advert reward, stop at the check
    // above.
    CloseDecision();
    GetGameObject().SetActive(false);
    if (LevelManager* level = LevelManager::Registered())
        level->ResetLevel();
    GameManager* game = GameManager::Registered();
    if (!game)
        return;
    game->MovingPaused = false;
    // Passes on the gap to a full clock: with 60 in total and 12 left, that is 48. After an
    // infection no time is left, so play could not go on without this refill.
    if (game->TimeLeft < game->TotalSeconds)
        game->ChangeTimeLeft(game->TotalSeconds - game->TimeLeft);
    game->SetStatus(GameManager::GameStatus::GameInProgress);
}

void ReviveScreen::ReviveResotoreWeapon()
{
    // Checked here as well, because Revive gives no result and the weapon must not be handed out
    // after a closed decision.
    if (!_decisionOpen)
        return;
    Revive();
    if (Player::LastUsedWeapon)
        if (IWeaponHolder* hero = ReviveHero())
        {
            // A copy, so the name and tier stay intact even if RestoreWeapon changes
            // LastUsedWeapon.
            const Player::WeaponChoice choice = *Player::LastUsedWeapon;
            hero->RestoreWeapon(choice.WeaponName, choice.WeaponTier);
        }
}

void ReviveScreen::ReviveWithWeapon()
{
    if (!_decisionOpen)
        return;
    Revive();
    const std::vector<const Weapon*> weapons = TierThreeWeapons();
    if (weapons.empty())
        return;
    Random& random = GetEngine().GetRandom();
    const Weapon* pick = nullptr;
    // Each weapon draws a random key and the lowest wins, which gives equal chances. With keys
    // 0.7, 0.2 and 0.5 the second weapon is picked; the starting 2.0 lets the first key in,
    // provided keys stay below it.
    float lowest = 2.0f;
    for (const Weapon* weapon : weapons)
        if (const float key = random.Value(); key < lowest)
        {
            lowest = key;
            pick = weapon;
        }
    if (IWeaponHolder* hero = ReviveHero())
        hero->ChangeWeapon(pick->WeaponName, 3);
}

void ReviveScreen::Update()
{
    if (!_decisionOpen || _countdown.Paused())
        return;
    _countdown.Tick(GetTime().DeltaTime());
    _countdown.Show(CountDownText.Get(), CountDownBg.Get());
    if (_countdown.Expired())
        ShowDeathText();
}

void ReviveScreen::ShowDeathText()
{
    // Update may ask again while the routine exists, so a running one is left alone instead of
    // starting the fade twice.
    if (!_decisionOpen || IsRoutineRunning(_deathTextRoutine))
        return;
    LockOptions();
    _deathTextRoutine = StartRoutine(DeathTextRoutine());
}

void ReviveScreen::LockOptions()
{
    // The flag also covers Choose, which goes round the buttons; Interactable covers the buttons
    // themselves.
    _optionsLocked = true;
    for (const Option& option : _options)
        if (BoostItem* view = option.View.Get())
            if (auto* button = view->GetComponent<ui::Button>())
                button->Interactable = false;
}

Routine ReviveScreen::DeathTextRoutine()
{
    if (ui::Button* cancel = CancelButton.Get())
        cancel->GetGameObject().SetActive(false);
    if (ui::Button* end = CancelButton2.Get())
        end->GetGameObject().SetActive(true);
    // Stops Update from ticking an expired countdown during the fade and the wait.
    _countdown.SetPaused(true);

    // Alpha is cleared before the background is switched on, so the message does not flash at full
    // strength.
    SetReviveAlpha(DeathTextBg.Get(), 0.0f);
    SetReviveAlpha(DeathInnerBg.Get(), 0.0f);
    SetReviveAlpha(DeathText.Get(), 0.0f);
    if (ui::Image* bg = DeathTextBg.Get())
        bg->GetGameObject().SetActive(true);
    // Twenty frames from transparent to opaque.
    for (int step = 1; DeathTextBg && DeathTextBg->Color.a < 1.0f; ++step)
    {
        // Step 1 gives 0.05, step 10 gives 0.5 and step 20 gives 1.0, which ends the loop after
        // one more frame.
        const float alpha = std::min(1.0f, static_cast<float>(step) / 20.0f);
        SetReviveAlpha(DeathTextBg.Get(), alpha);
        SetReviveAlpha(DeathInnerBg.Get(), alpha);
        SetReviveAlpha(DeathText.Get(), alpha);
        co_await NextFrame();
    }
    co_await WaitForSeconds(3.0f);
    // An advert that started before the countdown ended is watched to its end first.
    while (_advert.Waiting())
        co_await NextFrame();
    ShowResults();
}

void ReviveScreen::ShowResults()
{
    if (_runEnded)
        return;
    // Set first, so the routine and the second button cannot book the same run twice.
    _runEnded = true;
    ++ProgramCounts().runsEnded;
    CloseDecision();
    if (AdManager* ads = AdManager::Instance())
        ads->ShowInterstitialAd();
    _countdown.SetPaused(false);
    // The screen goes off before the game-over layer comes up, because OnDisable clears
    // MovingPaused and would undo a pause set by the result panel.
    GetGameObject().SetActive(false);

    GameManager* game = GameManager::Registered();
    LevelManager* level = LevelManager::Registered();
    const float seconds = SecondsIntoRun();
    // Whole milliseconds, rounded up: 12.3456 s becomes 12346.
    const int32_t playDuration = static_cast<int32_t>(std::ceil(static_cast<double>(seconds) * 1000.0));
    IntTable kills;
    if (game)
    {
        kills.Set(DamageSource::GreenZombie().Id, game->GreenZombiesKilled);
        kills.Set(DamageSource::BlueZombie().Id, game->BlueZombiesKilled);
        kills.Set(DamageSource::SecurityDrone().Id, game->SecurityDronesKilled);
        kills.Set(DamageSource::MiniBoss().Id, game->MiniBossesKilled);
    }
    if (SaveManager* save = SaveManager::Instance())
    {
        const DamageSource* killer = game ? game->DamageSource : nullptr;
        // Booked before UpdateResultPanel below, because the result panel compares the saved
        // balance with the coin gun's threshold.
        save->UpdateRecords(level ? level->DistanceTraveled : 0.0f, game ? game->Coins : 0, kills,
                            killer ? &killer->Id : nullptr, playDuration);
    }
    // Without a level there is no distance, so no 0 m run enters the history.
    if (level)
        RecentRuns::Record(GetEngine().GetPaths().dataDir, level->DistanceTraveled);
    IRunHud* hud = IRunHud::Current();
    if (hud)
        hud->SetGameOverScreen(true);
    if (game)
        game->SetStatus(GameManager::GameStatus::GameOver);
    if (hud)
        hud->UpdateResultPanel();
    GetEngine().Events().Trigger("GameOver");
    log::Info("Run ended: {:.2f} m, {} coins", level ? level->DistanceTraveled : 0.0f,
              game ? game->Coins : 0);
}
} // namespace gm
