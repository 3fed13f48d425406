/*
 * Hands its object to the engine's DontDestroyOnLoad as it wakes.
 */
#include "presentation/DoNotDestroy.h"

#include "platform/core/Engine.h"

namespace gm
{
void DoNotDestroy::Awake()
{
    GetEngine().DontDestroyOnLoad(GetGameObject());
}
} // namespace gm
