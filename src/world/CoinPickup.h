#pragma once

#include "world/Pickup.h"

namespace gm
{
// Adds Score coins to the run.
class CoinPickup : public Pickup
{
public:
    CoinPickup() { PickupType = EPickupType::Coin; }

    int Score = 1;

    void OnPickup() override;
};
} // namespace gm
