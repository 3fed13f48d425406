#pragma once

#include <cstdint>

namespace gm
{
// What a barricade is; decides the damage source it reports to the hero.
enum class EBarricadeType : int32_t
{
    Laser = 0,
    Spike = 1,
    Wall = 2,
};
} // namespace gm
