#pragma once

#include "platform/Math.h"

namespace gm
{
// What the mini boss tells the rest of the world while it shows: whether it is on screen and
// where it last stood. Set by the boss; read by weapon pickups, which stay out of its fight zone.
struct MiniBossPresence
{
    static inline bool Showing = false;
    static inline Vec3 LatestPosition{0.0f};
};
} // namespace gm
