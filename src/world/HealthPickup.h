#pragma once

#include "world/Pickup.h"

namespace gm
{
// Heals the hero by Health (capped at its total) and shows it on the health gauge.
class HealthPickup : public Pickup
{
public:
    HealthPickup() { PickupType = EPickupType::Health; }

    float Health = 20.0f;

    void OnPickup() override;
};
} // namespace gm
