#pragma once

#include "world/PickableObject.h"

namespace gm
{
// A pickable worth points (not coins: those are CoinPickup's).
class Coin : public PickableObject
{
public:
    int PointsToAdd = 10;

    void ObjectPicked() override;
};
} // namespace gm
