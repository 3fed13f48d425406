#pragma once

#include "platform/services/IAnalyticsService.h"

#include <string>
#include <vector>

namespace gm
{
// Keeps every event it is given, for tests (and as the engine's default, which sends nothing anywhere).
class RecordingAnalyticsService final : public IAnalyticsService
{
public:
    struct Event
    {
        std::string name;
        AnalyticsParams params;
    };

    void CustomEvent(std::string_view name, const AnalyticsParams& params) override
    {
        events.push_back({std::string(name), params});
    }

    std::vector<Event> events;
};
} // namespace gm
