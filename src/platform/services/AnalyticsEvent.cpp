/*
 * Stores event parameters in a plain vector searched from the front, which keeps the order of
 * insertion and at most one entry per key added through Set.
 */
#include "platform/services/AnalyticsEvent.h"

namespace gm
{
void AnalyticsParams::Set(std::string key, AnalyticsValue value)
{
    for (AnalyticsParam& p : _items)
        if (p.key == key)
        {
            p.value = std::move(value);
            return;
        }
    _items.push_back({std::move(key), std::move(value)});
}

const AnalyticsValue* AnalyticsParams::Find(std::string_view key) const
{
    for (const AnalyticsParam& p : _items)
        if (p.key == key)
            return &p.value;
    // A found pointer leads into the vector, so a later Set that appends may leave it dangling.
    return nullptr;
}
} // namespace gm
