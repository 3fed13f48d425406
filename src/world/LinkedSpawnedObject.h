#pragma once

#include "platform/core/Component.h"

namespace gm
{
// On templates a linked spawner joins: where the object is entered and left, as offsets from
// its position.
class LinkedSpawnedObject : public Component
{
public:
    Vec3 In{0.0f};
    Vec3 Out{0.0f};
};
} // namespace gm
