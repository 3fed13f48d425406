/*
 * Finds the active scene's result panel, giving nullptr when no engine is active.
 */
#include "run/IResultPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace gm
{
IResultPanel* IResultPanel::Current()
{
    Engine* engine = Engine::Active();
    return engine ? engine->ActiveScene().Interface<IResultPanel>() : nullptr;
}
} // namespace gm
