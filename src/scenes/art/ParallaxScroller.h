#pragma once

#include "platform/core/Component.h"

namespace gm::art
{
// Scrolls its children left with the run: Factor × the runner's speed (1 moves with the
// world, less is farther away). The children are tiles TileWidth apart; one that leaves on
// the left is moved to the right end. Stands still unless a run is in progress and moving.
class ParallaxScroller : public Component
{
public:
    float Factor = 0.5f;
    float TileWidth = 32.0f;

    void Update() override;
    // The world speed the scroller follows now (0 outside a moving run).
    static float WorldSpeed();
};
} // namespace gm::art
