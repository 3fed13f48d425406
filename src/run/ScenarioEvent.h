/*
 * Bundles a callback with a start time and a start score, plus a type telling which of the two
 * applies; it stores them and runs nothing itself.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gm
{
// A scripted event, due at a run time or at a score.
struct ScenarioEvent
{
    enum class ScenarioEventTypes : int32_t
    {
        ScoreBased = 0,
        TimeBased = 1,
    };

    ScenarioEventTypes ScenarioEventType = ScenarioEventTypes::ScoreBased;
    float StartTime = 0.0f;
    float StartScore = 0.0f;
    bool Status = true;
    std::string MMEventName;
    std::function<void()> ScenarioEventAction;

    // Score comes before time here, the reverse of the field order; swapped floats would still
    // compile.
    ScenarioEvent(float startScore, float startTime, std::function<void()> action, std::string eventName,
                  ScenarioEventTypes type)
        : ScenarioEventType(type), StartTime(startTime), StartScore(startScore), Status(true),
          MMEventName(std::move(eventName)), ScenarioEventAction(std::move(action))
    {
    }
};
} // namespace gm
