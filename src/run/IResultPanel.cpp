/*
 * Looks up the result panel on the active scene, giving null without an engine.
 */
#include "run/IResultPanel.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace gm
{
IResultPanel* IResultPanel::Current()
{
    Engine* engine = Engine::Active();
    return engine ? engine->ActiveScene().Interface<IResultPanel>() : nullptr;
}
} // namespace gm
