/*
 * Looks the announcer up afresh on each call, so callers must handle nullptr.
 */
#include "run/IRunAnnouncer.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace gm
{
IRunAnnouncer* IRunAnnouncer::Current()
{
    Engine* engine = Engine::Active();
    return engine ? engine->ActiveScene().Interface<IRunAnnouncer>() : nullptr;
}
} // namespace gm
