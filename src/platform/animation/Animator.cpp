/*
 * Parameters live in one list that is searched by name from the front, so a name stands for one
 * parameter with one type. Setters go through Writable, which declares a missing name; the typed
 * getters go through Find, which leaves the list alone. Both report a type clash and hand back
 * null, which the callers turn into a no-op or a zero. Bools and triggers share the integer field
 * with ints.
 */
#include "platform/animation/Animator.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"

namespace gm
{
namespace
{
const char* TypeName(Animator::ParameterType type)
{
    switch (type)
    {
    case Animator::ParameterType::Float:
        return "float";
    case Animator::ParameterType::Int:
        return "int";
    case Animator::ParameterType::Bool:
        return "bool";
    case Animator::ParameterType::Trigger:
        return "trigger";
    }
    return "unknown";
}
} // namespace

void Animator::AddParameter(std::string_view name, ParameterType type)
{
    Writable(name, type);
}

bool Animator::HasParameter(std::string_view name) const
{
    for (const Parameter& p : _parameters)
        if (p.name == name)
            return true;
    return false;
}

// Compares the type without logging, so it can probe a name before a call that would report a
// mismatch.
bool Animator::HasParameter(std::string_view name, ParameterType type) const
{
    for (const Parameter& p : _parameters)
        if (p.name == name)
            return p.type == type;
    return false;
}

void Animator::ReportMismatch(const Parameter& p, ParameterType asked) const
{
    log::Error("Animator on \"{}\": parameter \"{}\" is a {}, not a {}", GetGameObject().Name(), p.name,
               TypeName(p.type), TypeName(asked));
}

const Animator::Parameter* Animator::Find(std::string_view name, ParameterType type) const
{
    for (const Parameter& p : _parameters)
    {
        if (p.name != name)
            continue;
        if (p.type == type)
            return &p;
        ReportMismatch(p, type);
        return nullptr;
    }
    return nullptr;
}

// A new entry is made only after the whole list was searched, which keeps names unique. The
// pointer holds only until the next declaration, which may move the vector's storage, so the
// setters use it at once.
Animator::Parameter* Animator::Writable(std::string_view name, ParameterType type)
{
    for (Parameter& p : _parameters)
    {
        if (p.name != name)
            continue;
        if (p.type == type)
            return &p;
        ReportMismatch(p, type);
        return nullptr;
    }
    Parameter& added = _parameters.emplace_back();
    added.name = name;
    added.type = type;
    return &added;
}

// Setting twice before a consume leaves one pending trigger but a count of 2: the first
// ConsumeTrigger gives true, the next false.
void Animator::SetTrigger(std::string_view name)
{
    if (Parameter* p = Writable(name, ParameterType::Trigger))
    {
        p->intValue = 1;
        ++p->timesSet;
    }
}

// Leaves timesSet alone, so TriggerCount still includes earlier sets. An unknown name is declared
// here too, in the clear state.
void Animator::ResetTrigger(std::string_view name)
{
    if (Parameter* p = Writable(name, ParameterType::Trigger))
        p->intValue = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const
{
    const Parameter* p = Find(name, ParameterType::Trigger);
    return p && p->intValue != 0;
}

// Searches directly because Find gives only a const entry. An unknown name or one of another type
// gives false without a log line.
bool Animator::ConsumeTrigger(std::string_view name)
{
    for (Parameter& p : _parameters)
        if (p.name == name && p.type == ParameterType::Trigger)
        {
            const bool wasSet = p.intValue != 0;
            p.intValue = 0;
            return wasSet;
        }
    return false;
}

int Animator::TriggerCount(std::string_view name) const
{
    const Parameter* p = Find(name, ParameterType::Trigger);
    return p ? p->timesSet : 0;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (Parameter* p = Writable(name, ParameterType::Bool))
        p->intValue = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const
{
    const Parameter* p = Find(name, ParameterType::Bool);
    return p && p->intValue != 0;
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (Parameter* p = Writable(name, ParameterType::Float))
        p->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const
{
    const Parameter* p = Find(name, ParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int32_t value)
{
    if (Parameter* p = Writable(name, ParameterType::Int))
        p->intValue = value;
}

int32_t Animator::GetInteger(std::string_view name) const
{
    const Parameter* p = Find(name, ParameterType::Int);
    return p ? p->intValue : 0;
}
} // namespace gm
