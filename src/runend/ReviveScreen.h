#pragma once

#include "economy/OfferCountdown.h"
#include "economy/RewardedOffer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <string>
#include <string_view>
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

// The screen after the hero's death: a countdown with up to four ways back into the same run
// (free or owned revive, a revive for coins, one for an advert, one for an advert that also
// hands over a random tier-3 weapon). When the countdown runs out the death message fades in,
// and 3 s later the run ends: booked into the save, then the results.
//
// Each death gets one decision: the first revive (or the end of the run) closes it, and every
// later tap or advert outcome for that death is ignored. Once the countdown is over the options
// are locked: the death message shows, and the run ends 3 s later (held while an advert that
// started before is still playing). The run ends exactly once.
class ReviveScreen : public Component
{
public:
    enum class OptionKind
    {
        Use,
        Buy,
        Advert,
        AdvertWeapon,
    };
    struct Option
    {
        OptionKind Kind = OptionKind::Use;
        Handle<BoostItem> View;
    };

    static constexpr int32_t kFreeRevives = 3;

    // What every revive screen of the program has done, by way back into the run (the headless
    // report reads it; nothing in the game does).
    struct Counts
    {
        int32_t runsEnded = 0;
        int32_t free = 0;
        int32_t owned = 0;
        int32_t coins = 0;
        int32_t advert = 0;
        int32_t advertWeapon = 0;
    };
    static Counts& ProgramCounts();

    int32_t FreeRevives = kFreeRevives;
    Handle<GameObject> InfectionBg;
    Handle<GameObject> HealthBg;
    const Template* ItemTemplate = nullptr;
    // The card that says why the advert offers are missing, in their place.
    const Template* NoticeTemplate = nullptr;
    Handle<GameObject> ItemHolder;
    Handle<ui::Text> DeathText;
    Handle<ui::Image> DeathTextBg;
    Handle<ui::Image> DeathInnerBg;
    Handle<ui::Text> CountDownText;
    int32_t CountDownTimer = 5;
    Handle<ui::Image> CountDownBg;
    Handle<ui::Button> CancelButton;
    Handle<ui::Button> CancelButton2;
    Sprite InfectionSprite;
    Sprite DamageSprite;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Refresh();
    void Revive();
    void ReviveResotoreWeapon();
    void ReviveWithWeapon();
    // Ends the run; only the first call does anything.
    void ShowResults();
    void ShowDeathText();

    // Chooses the option at `index` as a tap on it would.
    void Choose(size_t index);
    const std::vector<Option>& Options() const { return _options; }
    const OfferCountdown& Countdown() const { return _countdown; }
    bool RunEnded() const { return _runEnded; }

private:
    Routine DeathTextRoutine();
    void AddOption(OptionKind kind, const StoreItem& reviveItem);
    void OnOptionClicked(size_t index);
    void RequestAdvert(bool withWeapon);
    float SecondsIntoRun() const;
    // The decision of this death has been made (a revive, or the end of the run).
    void CloseDecision();

    OfferCountdown _countdown;
    RewardedOffer _advert;
    std::vector<Option> _options;
    // The catalogue's revive item as of the last Refresh (the catalogue lives for the app).
    const StoreItem* _reviveItem = nullptr;
    RoutineHandle _deathTextRoutine;
    // The option cards take no tap: their buttons off, and a choice refused.
    void LockOptions();

    // Between this death's enabling and its revive or the end of the run.
    bool _decisionOpen = false;
    // The countdown has run out (or SKIP cut it to its end): the death message is coming or
    // up, and no option can be taken any more.
    bool _optionsLocked = false;
    bool _runEnded = false;
    std::string _text;
};
} // namespace gm
