#pragma once

#include <functional>
#include <vector>

namespace gm::ui
{
// A list of listeners a widget calls (a tap, a value change). Listeners added or removed
// while it is being raised take effect from the next raise.
template <typename... Args> class UiEvent
{
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args)
    {
        const std::vector<Listener> snapshot = _listeners;
        for (const Listener& l : snapshot)
            if (l)
                l(args...);
    }

private:
    std::vector<Listener> _listeners;
};
} // namespace gm::ui
