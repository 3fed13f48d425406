/*
 * Finds the registered HUD, profile and analytics through the running engine, yielding nullptr
 * when no engine is active.
 */
#include "run/IRunHud.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace gm
{
IRunHud* IRunHud::Current()
{
    Engine* engine = Engine::Active();
    return engine ? engine->ActiveScene().Interface<IRunHud>() : nullptr;
}

IRunProfile* IRunProfile::Current()
{
    Engine* engine = Engine::Active();
    return engine ? engine->ActiveScene().Interface<IRunProfile>() : nullptr;
}

IRunAnalytics* IRunAnalytics::Current()
{
    // Analytics outlives a scene change, hence the persistent scene.
    Engine* engine = Engine::Active();
    return engine ? engine->PersistentScene().Interface<IRunAnalytics>() : nullptr;
}
} // namespace gm
