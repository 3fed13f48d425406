/*
 * Heals first, so the HUD calls come after the hero has been credited; the base then switches the
 * pickup off.
 */
#include "world/HealthPickup.h"

#include "player/Player.h"
#include "run/IRunHud.h"

namespace gm
{
void HealthPickup::OnPickup()
{
    if (Player* hero = HeroPlayer())
        hero->OnPickupHealth(Health);
    if (IRunHud* hud = IRunHud::Current())
    {
        hud->RefreshPlayerHealth();
        hud->AnimateHealth();
    }
    Pickup::OnPickup();
}
} // namespace gm
