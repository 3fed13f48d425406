#pragma once

#include "world/Pickup.h"

namespace gm
{
// Adds Score coins to the run.
class CoinPickup : public Pickup
{
public:
    int Score = 1;

    void OnPickup() override;
};
} // namespace gm
