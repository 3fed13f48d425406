#pragma once

#include "world/PickableObject.h"

namespace gm
{
// A pickable that multiplies the runner's speed for a while.
class SpeedBonus : public PickableObject
{
public:
    float SpeedFactor = 2.0f;
    // Seconds.
    float EffectDuration = 5.0f;

    void ObjectPicked() override;
};
} // namespace gm
