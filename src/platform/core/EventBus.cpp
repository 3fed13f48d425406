/*
 * Broadcasts event names to a list of listener pointers it does not own. Trigger counts its
 * nesting in _depth; while that is above zero, Unsubscribe only nulls an entry so that no index
 * shifts, and the outermost Trigger erases the nulls afterwards.
 */
#include "platform/core/EventBus.h"

#include <algorithm>

namespace gm
{
void EventBus::Subscribe(IGameEventListener& listener)
{
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end())
        _listeners.push_back(&listener);
}

void EventBus::Unsubscribe(IGameEventListener& listener)
{
    auto it = std::find(_listeners.begin(), _listeners.end(), &listener);
    if (it == _listeners.end())
        return;
    if (_depth > 0)
    {
        *it = nullptr;
        _hasGaps = true;
    }
    else
        _listeners.erase(it);
}

void EventBus::Trigger(std::string_view eventName)
{
    ++_depth;
    // Fixed before the loop, so listeners appended meanwhile are not reached; indexing also
    // survives the vector reallocating.
    const std::size_t count = _listeners.size();
    for (std::size_t i = 0; i < count; ++i)
        if (IGameEventListener* l = _listeners[i])
            l->OnGameEvent(eventName);
    if (--_depth == 0 && _hasGaps)
    {
        std::erase(_listeners, nullptr);
        _hasGaps = false;
    }
}

std::size_t EventBus::ListenerCount() const
{
    return static_cast<std::size_t>(
        std::count_if(_listeners.begin(), _listeners.end(), [](auto* l) { return l; }));
}
} // namespace gm
