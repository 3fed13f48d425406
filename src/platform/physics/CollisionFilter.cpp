/*
 * Answers Box2D's question whether two fixtures may touch from a table of layer bits, then from
 * the colliders' own ignore lists. A second table of the same shape says which touching layers
 * also push each other; the contact listener reads it while contacts are being solved. Both tables
 * are kept symmetric by writing each change into two rows. Changes to the first table also raise a
 * version, which the world compares before a step to decide whether existing contacts must be
 * filtered again.
 */
#include "platform/physics/CollisionFilter.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorldInternals.h"

namespace gm
{
using physics_internal::ColliderOf;

namespace
{
bool ValidLayer(int layer)
{
    return layer >= 0 && layer < Layers::kCount;
}
} // namespace

CollisionFilter::CollisionFilter()
{
    _masks.fill(Layers::kAll);
    _pushMasks.fill(Layers::kAll);
}

bool CollisionFilter::LayersPush(int a, int b) const
{
    // A layer out of range counts as pushing, which matches the initial tables and keeps the index
    // inside the array.
    if (!ValidLayer(a) || !ValidLayer(b))
        return true;
    return (_pushMasks[static_cast<std::size_t>(a)] & Layers::Mask(b)) != 0;
}

bool CollisionFilter::SetLayersPush(int a, int b, bool push)
{
    if (!ValidLayer(a) || !ValidLayer(b))
    {
        log::Error("Layer push between {} and {} not changed: layers run from 0 to {}", a, b,
                   Layers::kCount - 1);
        return false;
    }
    auto set = [push](uint32_t& mask, int layer)
    {
        if (push)
            mask |= Layers::Mask(layer);
        else
            mask &= ~Layers::Mask(layer);
    };
    set(_pushMasks[static_cast<std::size_t>(a)], b);
    set(_pushMasks[static_cast<std::size_t>(b)], a);
    // No version is raised here: the listener asks about pushing again on each solve, so the
    // change takes effect without refiltering.
    return true;
}

bool CollisionFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const Collider2D& a = ColliderOf(fixtureA);
    const Collider2D& b = ColliderOf(fixtureB);
    if (&a == &b)
        return false;
    if (!LayersCollide(a.GetGameObject().Layer(), b.GetGameObject().Layer()))
        return false;
    // Reached only once the layers agree, so the ignore list can take a collision away but not
    // grant one.
    return !a.IgnoresCollisionWith(b);
}

bool CollisionFilter::LayersCollide(int a, int b) const
{
    if (!ValidLayer(a) || !ValidLayer(b))
        return true;
    return (_masks[static_cast<std::size_t>(a)] & Layers::Mask(b)) != 0;
}

bool CollisionFilter::SetLayersCollide(int a, int b, bool collide)
{
    if (!ValidLayer(a) || !ValidLayer(b))
    {
        log::Error("Layer collision between {} and {} not changed: layers run from 0 to {}", a, b,
                   Layers::kCount - 1);
        return false;
    }
    // Lookups read a single row, so both must agree: for a = 2, b = 5 this changes layer 5's bit
    // in row 2 and layer 2's bit in row 5.
    auto set = [collide](uint32_t& mask, int layer)
    {
        if (collide)
            mask |= Layers::Mask(layer);
        else
            mask &= ~Layers::Mask(layer);
    };
    set(_masks[static_cast<std::size_t>(a)], b);
    set(_masks[static_cast<std::size_t>(b)], a);
    // Raised even if the bits already had this value, which costs one needless refilter at most.
    ++_version;
    return true;
}

uint32_t CollisionFilter::CollisionMask(int layer) const
{
    return ValidLayer(layer) ? _masks[static_cast<std::size_t>(layer)] : Layers::kAll;
}

bool CollisionFilter::SetCollisionMask(int layer, uint32_t mask)
{
    if (!ValidLayer(layer))
    {
        log::Error("Layer collision mask of {} not changed: layers run from 0 to {}", layer,
                   Layers::kCount - 1);
        return false;
    }
    // The version grows once per layer, but the world only tests it for a difference, so the whole
    // row still costs one refilter.
    for (int other = 0; other < Layers::kCount; ++other)
        SetLayersCollide(layer, other, (mask & Layers::Mask(other)) != 0);
    return true;
}
} // namespace gm
