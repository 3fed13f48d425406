#pragma once

#include <string_view>
#include <vector>

namespace gm
{
class IGameEventListener
{
public:
    virtual ~IGameEventListener() = default;
    virtual void OnGameEvent(std::string_view eventName) = 0;
};

// The game event bus: bare event names broadcast to whoever listens. Listeners subscribe
// when switched on and unsubscribe when switched off; both are safe during a broadcast
// (a listener added during one hears the next event, a removed one hears no more).
class EventBus
{
public:
    void Subscribe(IGameEventListener& listener);
    void Unsubscribe(IGameEventListener& listener);
    void Trigger(std::string_view eventName);
    std::size_t ListenerCount() const;

private:
    std::vector<IGameEventListener*> _listeners;
    int _depth = 0;
    bool _hasGaps = false;
};
} // namespace gm
