/*
 * Keeps the listeners, the initialised flag and a queue of reports for the desktop advert
 * services. Each queued report is a closure that owns its strings, so it stays valid after the
 * call that queued it has returned. Nothing reaches a listener until DeliverQueued runs.
 */
#include "platform/services/AdServiceBase.h"

#include <algorithm>

namespace gm
{
void AdServiceBase::AddListener(IAdListener& listener)
{
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end())
        _listeners.push_back(&listener);
}

void AdServiceBase::RemoveListener(IAdListener& listener)
{
    std::erase(_listeners, &listener);
}

void AdServiceBase::Initialize(std::string_view, bool)
{
    _initialized = true;
}

bool AdServiceBase::IsInitialized() const
{
    return _initialized && _mode != AdSandboxMode::Off;
}

bool AdServiceBase::IsReady(std::string_view) const
{
    // The placement plays no part. Fail still counts as ready, because only Off and NotReady say
    // no here.
    return IsInitialized() && _mode != AdSandboxMode::NotReady;
}

std::string AdServiceBase::PlacementOrDefault(std::string_view placementId)
{
    return std::string(placementId.empty() ? kDefaultPlacement : placementId);
}

void AdServiceBase::QueueStarted(std::string placement)
{
    _queued.emplace_back([p = std::move(placement)](IAdListener& l) { l.OnAdStarted(p); });
}

void AdServiceBase::QueueFinished(std::string placement, ShowResult result)
{
    _queued.emplace_back([p = std::move(placement), result](IAdListener& l) { l.OnAdFinished(p, result); });
}

void AdServiceBase::QueueError(std::string message)
{
    _queued.emplace_back([m = std::move(message)](IAdListener& l) { l.OnAdError(m); });
}

void AdServiceBase::DeliverQueued()
{
    if (_queued.empty())
        return;
    // Swapping empties the member queue first, so a report queued by a listener lands there and
    // not in the list being walked.
    std::vector<std::function<void(IAdListener&)>> due;
    due.swap(_queued);
    for (const auto& report : due)
    {
        // A listener may remove itself while being told.
        const std::vector<IAdListener*> listeners = _listeners;
        // The copy keeps the iteration valid and the lookup skips whoever has left: if A removes B
        // while being told, B is still in the copy but is not called.
        for (IAdListener* l : listeners)
            if (std::find(_listeners.begin(), _listeners.end(), l) != _listeners.end())
                report(*l);
    }
}
} // namespace gm
