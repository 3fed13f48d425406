#pragma once

#include "platform/core/Layers.h"

#include <array>
#include <box2d/box2d.h>
#include <cstdint>

namespace gm
{
// Decides which fixtures may touch: the layer collision matrix, then the ignored collider
// pairs. Box2D asks when two shapes first come close, and again for contacts flagged after
// a change; it never changes the world from here.
class CollisionFilter final : public b2ContactFilter
{
public:
    CollisionFilter();

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    bool LayersCollide(int a, int b) const;
    // Symmetric. Returns false (and changes nothing) for a layer outside 0..31.
    bool SetLayersCollide(int a, int b, bool collide);
    // The layers `layer` collides with.
    uint32_t CollisionMask(int layer) const;
    // Sets a whole row (and, to stay symmetric, the matching column).
    bool SetCollisionMask(int layer, uint32_t mask);
    // Layers whose contacts are reported but push neither side (a shot striking the hero).
    bool LayersPush(int a, int b) const;
    bool SetLayersPush(int a, int b, bool push);
    // Grows on every change of the matrix, so the world knows to filter its contacts again.
    uint64_t Version() const { return _version; }

private:
    std::array<uint32_t, Layers::kCount> _masks;
    std::array<uint32_t, Layers::kCount> _pushMasks;
    uint64_t _version = 0;
};
} // namespace gm
