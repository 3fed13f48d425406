#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace gm
{
// One parameter of a usage event: a text, a 32-bit integer, a 32-bit float or a boolean.
using AnalyticsValue = std::variant<std::string, int32_t, float, bool>;

struct AnalyticsParam
{
    std::string key;
    AnalyticsValue value;
    bool operator==(const AnalyticsParam&) const = default;
};

// The parameters of an event in the order they were added; setting a key that is already
// there replaces its value in place.
class AnalyticsParams
{
public:
    void Set(std::string key, AnalyticsValue value);
    const AnalyticsValue* Find(std::string_view key) const;
    const std::vector<AnalyticsParam>& Items() const { return _items; }
    std::size_t Size() const { return _items.size(); }
    bool operator==(const AnalyticsParams&) const = default;

private:
    std::vector<AnalyticsParam> _items;
};
} // namespace gm
