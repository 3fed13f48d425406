/*
 * Being picked applies the speed factor through the registered level manager, if any.
 */
#include "world/SpeedBonus.h"

#include "run/LevelManager.h"

namespace gm
{
void SpeedBonus::ObjectPicked()
{
    if (LevelManager* level = LevelManager::Registered())
        level->TemporarilyMultiplySpeed(SpeedFactor, EffectDuration);
}
} // namespace gm
