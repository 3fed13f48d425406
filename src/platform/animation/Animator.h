#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// The state-machine animator's parameters, without the state machine: named triggers, bools,
// floats and integers that game code sets and that whatever animates the object reads.
//
// A trigger stays set until something consumes it (ConsumeTrigger, as a transition taking it
// would) or it is reset; TriggerCount tells how often it was set, so tests can read it back.
//
// Parameters are declared with AddParameter, as an animator's controller would; setting one
// that is not declared declares it, since no controller asset stands behind this. Setting or
// reading a parameter under another type than it was declared with is logged and ignored;
// reading an unknown one gives 0 / false. Setting a known parameter does not allocate.
class Animator : public Component
{
public:
    enum class ParameterType
    {
        Float,
        Int,
        Bool,
        Trigger
    };

    void AddParameter(std::string_view name, ParameterType type);
    bool HasParameter(std::string_view name) const;
    bool HasParameter(std::string_view name, ParameterType type) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // True when the trigger was set; it is clear afterwards.
    bool ConsumeTrigger(std::string_view name);
    // How many times SetTrigger was called for it.
    int TriggerCount(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int32_t value);
    int32_t GetInteger(std::string_view name) const;

private:
    struct Parameter
    {
        std::string name;
        ParameterType type;
        float floatValue = 0.0f;
        int32_t intValue = 0; // ints, bools and set triggers (0/1)
        int timesSet = 0;
    };

    void ReportMismatch(const Parameter& p, ParameterType asked) const;
    const Parameter* Find(std::string_view name, ParameterType type) const;
    // Finds or declares; null (and logged) when the name has another type.
    Parameter* Writable(std::string_view name, ParameterType type);

    std::vector<Parameter> _parameters;
};
} // namespace gm
