#pragma once

#include "platform/services/AnalyticsEvent.h"

#include <string_view>

namespace gm
{
// The platform's analytics service: it takes custom events and answers nothing the game
// looks at. An implementation never throws and never blocks for long.
class IAnalyticsService
{
public:
    virtual ~IAnalyticsService() = default;
    virtual void CustomEvent(std::string_view name, const AnalyticsParams& params) = 0;
};
} // namespace gm
