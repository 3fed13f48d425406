/*
 * Passes an advert's outcome to a screen at most once, matching it by ticket: after Request (1),
 * Forget (2) and Request (3), a late outcome carrying 1 is dropped.
 */
#include "economy/RewardedOffer.h"

#include "platform/Log.h"
#include "platform/core/Component.h"
#include "services/AdManager.h"

#include <memory>

namespace gm
{
bool RewardedOffer::Request(Component& owner, std::string_view placement, Action onSuccess, Action onFailure)
{
    if (_waiting)
        return false;
    AdManager* ads = AdManager::Instance();
    if (!ads)
        return false;
    const uint32_t ticket = ++_ticket;
    // The advert reports on a later frame; the screen may be gone by then.
    const Handle<Component> alive(&owner);
    auto success = std::make_shared<Action>(std::move(onSuccess));
    auto failure = std::make_shared<Action>(std::move(onFailure));
    // Set before the call, as Settle drops an outcome that finds nothing waiting.
    _waiting = true;
    const bool started = ads->ShowRewardedAd(
        placement,
        [this, alive, ticket, success]
        {
            if (alive)
                Settle(ticket, *success);
        },
        [this, alive, ticket, failure]
        {
            if (alive)
                Settle(ticket, *failure);
        });
    // Otherwise an advert that never started would block later requests.
    if (!started)
        _waiting = false;
    return started;
}

void RewardedOffer::Forget()
{
    _waiting = false;
    ++_ticket;
}

void RewardedOffer::Settle(uint32_t ticket, const Action& action)
{
    if (!_waiting || ticket != _ticket)
    {
        log::Debug("Advert outcome for an offer no longer waiting: ignored");
        return;
    }
    // Cleared before the action runs, so the action itself may call Request again.
    _waiting = false;
    if (action)
        action();
}
} // namespace gm
