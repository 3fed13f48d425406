/*
 * Adds Time to the run's remaining time between two HUD calls, then lets the base switch the
 * pickup off.
 */
#include "world/AntiVirusPickup.h"

#include "run/GameManager.h"
#include "run/IRunHud.h"

namespace gm
{
void AntiVirusPickup::OnPickup()
{
    if (IRunHud* hud = IRunHud::Current())
        hud->AnimateTimer();
    if (GameManager* game = GameManager::Registered())
        game->ChangeTimeLeft(Time);
    if (IRunHud* hud = IRunHud::Current())
        hud->RefreshPlayerInfection();
    Pickup::OnPickup();
}
} // namespace gm
