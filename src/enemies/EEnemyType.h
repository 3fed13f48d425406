#pragma once

#include <cstdint>

namespace gm
{
// Kind of enemy, for description; no behaviour reads it.
enum class EEnemyType : int32_t
{
    BlueZombie = 0,
    VomitZombie = 1,
    SecurityDrone = 2,
    Rocket = 3,
    MiniBoss = 4,
};
} // namespace gm
