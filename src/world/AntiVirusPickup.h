#pragma once

#include "world/Pickup.h"

namespace gm
{
// Pushes the infection timer back by Time seconds; the timer's animation plays before the
// change and the gauge refreshes after it.
class AntiVirusPickup : public Pickup
{
public:
    AntiVirusPickup() { PickupType = EPickupType::AntiVirus; }

    float Time = 10.0f;

    void OnPickup() override;
};
} // namespace gm
