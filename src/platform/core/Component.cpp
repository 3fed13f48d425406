/*
 * Forwards a component's requests to its engine: which hooks to skip, enabled changes, and
 * routines, which the engine's scheduler runs with this component as their owner.
 */
#include "platform/core/Component.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"

namespace gm
{
void Component::SkipHook(uint8_t hook)
{
    // A hook called by hand on a component outside any object has nothing to skip.
    if (_engine)
        _engine->SkipHook(*this, hook);
}

void Component::SetUpdateWanted(bool wanted)
{
    // The flag is inverted, because the engine records skipped hooks, not wanted ones.
    if (_engine)
        _engine->SkipHook(*this, kSkipsUpdate, !wanted);
}

void Component::SetEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    GetEngine().RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // Only the object's active state and _dead are checked, so a disabled component can still
    // start routines.
    if (!_owner->ActiveInHierarchy() || _dead)
    {
        log::Warn("A routine could not start on \"{}\": the object is switched off", _owner->Name());
        return {};
    }
    Engine& engine = GetEngine();
    return engine.Routines().Start(*this, std::move(routine), engine.GetTime());
}

void Component::StopRoutine(RoutineHandle& handle)
{
    if (handle)
        GetEngine().Routines().Stop(handle);
    // Clearing the caller's handle makes a second call do nothing.
    handle = {};
}

void Component::StopAllRoutines()
{
    GetEngine().Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const
{
    return GetEngine().Routines().IsRunning(handle);
}
} // namespace gm
