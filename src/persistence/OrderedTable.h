#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gm
{
// A string-keyed table that remembers insertion order. The save keeps its tables in this order
// and the top ten relies on it for its ranks; the tables hold tens of entries, so a linear search
// beats hashing here.
template <typename V> class OrderedTable
{
public:
    using Entry = std::pair<std::string, V>;

    OrderedTable() = default;
    OrderedTable(std::initializer_list<Entry> entries) : _entries(entries) {}

    const V* Find(std::string_view key) const
    {
        for (const auto& entry : _entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    V* Find(std::string_view key)
    {
        for (auto& entry : _entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    V ValueOr(std::string_view key, V fallback) const
    {
        const V* value = Find(key);
        return value ? *value : fallback;
    }
    // Replaces the value in place (keeping the key's rank) or appends a new entry.
    void Set(std::string_view key, V value)
    {
        if (V* present = Find(key))
            *present = value;
        else
            _entries.emplace_back(std::string(key), value);
    }
    // Appends; false (and no change) when the key is already present.
    bool Add(std::string key, V value)
    {
        if (Contains(key))
            return false;
        _entries.emplace_back(std::move(key), value);
        return true;
    }
    void Assign(std::vector<Entry> entries) { _entries = std::move(entries); }
    void Clear() { _entries.clear(); }

    const std::vector<Entry>& Entries() const { return _entries; }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const OrderedTable&) const = default;

private:
    std::vector<Entry> _entries;
};
} // namespace gm
