#pragma once

#include <functional>
#include <vector>

namespace gm
{
// A list of callbacks: Add returns a key for Remove. Callbacks added while it is being
// invoked are first called on the next invoke; removed ones are not called again.
template <typename... Args> class Delegate
{
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback)
    {
        _entries.push_back({++_lastKey, std::move(callback)});
        return _lastKey;
    }
    void Remove(int key)
    {
        if (_depth == 0)
        {
            std::erase_if(_entries, [key](const Entry& e) { return e.key == key; });
            return;
        }
        for (auto& e : _entries)
            if (e.key == key)
                e.callback = nullptr;
    }
    void Clear()
    {
        // Outside a call the list can be emptied now (keeping its room for the next Adds);
        // during one the entries stay, blank, until it ends.
        if (_depth == 0)
        {
            _entries.clear();
            return;
        }
        for (auto& e : _entries)
            e.callback = nullptr;
    }
    bool Empty() const
    {
        for (const auto& e : _entries)
            if (e.callback)
                return false;
        return true;
    }

    void Invoke(Args... args)
    {
        const std::size_t n = _entries.size();
        ++_depth;
        for (std::size_t i = 0; i < n && i < _entries.size(); ++i)
            if (_entries[i].callback)
            {
                // Copied: the callback may add to the list and so move the entry.
                Callback c = _entries[i].callback;
                c(args...);
            }
        if (--_depth == 0)
            std::erase_if(_entries, [](const Entry& e) { return !e.callback; });
    }

private:
    struct Entry
    {
        int key;
        Callback callback;
    };
    std::vector<Entry> _entries;
    int _lastKey = 0;
    int _depth = 0;
};
} // namespace gm
