/*
 * Credits PointsToAdd to the run; without a registered GameManager nothing happens.
 */
#include "world/Coin.h"

#include "run/GameManager.h"

namespace gm
{
void Coin::ObjectPicked()
{
    if (GameManager* game = GameManager::Registered())
        game->AddPoints(static_cast<float>(PointsToAdd));
}
} // namespace gm
