/*
 * Switches its own object on when the flag allows it.
 */
#include "world/ReactivateOnSpawn.h"

#include "platform/core/GameObject.h"

namespace gm
{
void ReactivateOnSpawn::Reactivate()
{
    if (ShouldReactivate)
        GetGameObject().SetActive(true);
}
} // namespace gm
