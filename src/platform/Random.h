#pragma once

#include "platform/Math.h"

#include <cstdint>

namespace gm
{
// The game's one source of randomness (xoshiro128**), seeded, so a run with the same seed
// plays out the same on every machine and compiler.
class Random
{
public:
    explicit Random(uint64_t seed = 1);

    void Seed(uint64_t seed);

    uint32_t NextU32();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [0, 1): 1 never comes out.
    float NextFloat();
    // Uniform over the disc / ball of radius 1 (edge included).
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    // Uniform in [min, max], both ends included (the arguments may come in either order).
    float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);

private:
    uint32_t _s[4];
};
} // namespace gm
