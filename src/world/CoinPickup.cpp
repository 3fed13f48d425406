/*
 * Credits the coins first, then lets the base switch the pickup off.
 */
#include "world/CoinPickup.h"

#include "run/GameManager.h"

namespace gm
{
void CoinPickup::OnPickup()
{
    if (GameManager* game = GameManager::Registered())
        game->AddCoins(Score);
    Pickup::OnPickup();
}
} // namespace gm
