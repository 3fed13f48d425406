/*
 * Keeps the rules on which pairs may touch and sends out the recorded contacts. Layer rules go to
 * the filter; ignored pairs are kept on the colliders themselves, in lists that mirror each other.
 * Changing an ignored pair refilters just its two colliders, while RefilterAll goes over the whole
 * world and notes the filter version it applied.
 */
#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

// Which pairs may touch (the layer matrix and ignored collider pairs) and the contact
// callbacks sent after each step.

namespace gm
{
void PhysicsWorld::DispatchContacts()
{
    _contacts.Dispatch();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    // The filter stores the opposite sense: ignoring a pair means its layers do not collide.
    _filter.SetLayersCollide(layerA, layerB, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    return !_filter.LayersCollide(layerA, layerB);
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const
{
    return _filter.CollisionMask(layer);
}
void PhysicsWorld::SetLayerCollisionMask(int layer, uint32_t mask)
{
    _filter.SetCollisionMask(layer, mask);
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore)
{
    if (&a == &b)
        return;
    if (&a.GetScene() != &_scene || &b.GetScene() != &_scene)
    {
        log::Error("Colliders \"{}\" and \"{}\" are not both in scene \"{}\": their collision is not changed",
                   a.GetGameObject().Name(), b.GetGameObject().Name(), _scene.Name());
        return;
    }
    a._world = this;
    b._world = this;
    // Looking in one list is enough, since both change together.
    const bool ignored = std::find(a._ignored.begin(), a._ignored.end(), &b) != a._ignored.end();
    if (ignore == ignored)
        return;
    if (ignore)
    {
        a._ignored.push_back(&b);
        b._ignored.push_back(&a);
    }
    else
    {
        std::erase(a._ignored, &b);
        std::erase(b._ignored, &a);
    }
    // This only marks the contacts; Box2D tests the pair again in its next step.
    Refilter(a);
    Refilter(b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const
{
    return a.IgnoresCollisionWith(b);
}

void PhysicsWorld::Refilter(Collider2D& collider)
{
    // A collider out of the world has no fixtures, so nothing happens here.
    for (int i = 0; i < collider._fixtureCount; ++i)
        collider._fixtures[static_cast<std::size_t>(i)]->Refilter();
}

void PhysicsWorld::RefilterAll()
{
    for (b2Body* b = _world.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
    _appliedFilterVersion = _filter.Version();
}
} // namespace gm
