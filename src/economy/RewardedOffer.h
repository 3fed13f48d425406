#pragma once

#include "platform/core/Handle.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace gm
{
class Component;

// One rewarded-advert offer of a screen (boost panel, revive screen), asked for through the
// AdManager. It waits for at most one advert at a time, and only the outcome of the advert it
// is waiting for counts: a success or failure that comes late, twice, after Forget() or after
// its screen has gone is dropped. A failure (skipped, failed, or an error while it played) runs
// `onFailure`, so the screen can take its countdown up again.
class RewardedOffer
{
public:
    using Action = std::function<void()>;

    // Shows the advert of `placement`. False when it did not start (or another advert of this
    // offer is still playing): then neither action will run. The offer must be a member of
    // `owner`: the outcome is dropped once `owner` is gone.
    bool Request(Component& owner, std::string_view placement, Action onSuccess, Action onFailure);
    bool Waiting() const { return _waiting; }
    // Stops waiting: whatever the advert reports later is ignored.
    void Forget();

private:
    // Runs the action of the outcome when it belongs to the advert still awaited.
    void Settle(uint32_t ticket, const Action& action);

    uint32_t _ticket = 0;
    bool _waiting = false;
};
} // namespace gm
