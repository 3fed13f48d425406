/*
 * Counts Box2D's fixture contacts per pair of colliders and turns them into enter, stay and exit
 * callbacks. Pairs live in a slot array, and each collider keeps the slot numbers of its own
 * pairs, so both sides must be updated together. The listener calls only change counts and flags;
 * AfterStep then settles held pairs and gathers contact points, and Dispatch builds and sorts the
 * full event list before it runs a callback. For each step the order is BeforeStep, the Box2D
 * step, AfterStep, then Dispatch.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/PhysicsWorldInternals.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <utility>

namespace gm
{
using physics_internal::ColliderOf;

namespace
{
bool IsTriggerContact(const b2Contact& contact)
{
    return contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
}
} // namespace

ContactTracker::ContactTracker()
{
    _pairs.reserve(256);
    _free.reserve(256);
    _events.reserve(256);
}

// Either order of the colliders matches. The trigger flag is part of the key, so two colliders can
// have a solid and a trigger record side by side.
uint32_t ContactTracker::Find(const Collider2D& a, const Collider2D& b, bool trigger) const
{
    // Add enters the slot in both lists, so searching the shorter one is enough.
    const Collider2D& shorter = a._pairs.size() <= b._pairs.size() ? a : b;
    for (uint32_t slot : shorter._pairs)
    {
        const Pair& p = _pairs[slot];
        if (p.trigger == trigger && ((p.a == &a && p.b == &b) || (p.a == &b && p.b == &a)))
            return slot;
    }
    return kNone;
}

uint32_t ContactTracker::Add(Collider2D& a, Collider2D& b, bool trigger)
{
    uint32_t slot;
    if (!_free.empty())
    {
        // Freed slots are reused rather than erased, because colliders hold slot numbers that must
        // not shift.
        slot = _free.back();
        _free.pop_back();
    }
    else
    {
        slot = static_cast<uint32_t>(_pairs.size());
        _pairs.emplace_back();
    }
    // Taken after the possible emplace_back, which may move the array and leave an earlier
    // reference dangling.
    Pair& p = _pairs[slot];
    p = Pair{};
    // Ids 7 and 3 give a = 3 and b = 7 whichever fixture Box2D names first. The direction of the
    // normals and the event order both rest on this.
    p.a = a.Id() < b.Id() ? &a : &b;
    p.b = a.Id() < b.Id() ? &b : &a;
    p.trigger = trigger;
    p.inUse = true;
    a._pairs.push_back(slot);
    b._pairs.push_back(slot);
    return slot;
}

void ContactTracker::Free(uint32_t slot)
{
    Pair& p = _pairs[slot];
    if (!p.inUse)
        return;
    // Both lists must lose the slot before the pointers are cleared, or a collider would later
    // find another pair under this number.
    std::erase(p.a->_pairs, slot);
    std::erase(p.b->_pairs, slot);
    p.inUse = false;
    p.a = p.b = nullptr;
    _free.push_back(slot);
}

void ContactTracker::AppendPoints(Pair& pair, b2Contact& contact)
{
    const int count = contact.GetManifold()->pointCount;
    if (count <= 0)
        return;
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    // Box2D's normal points from fixture A to fixture B; ours from pair.a to pair.b.
    const float sign = &ColliderOf(contact.GetFixtureA()) == pair.a ? 1.0f : -1.0f;
    // A Box2D contact has at most two points, but a pair may touch through several fixtures;
    // points beyond kMaxPoints are dropped.
    for (int i = 0; i < count && pair.pointCount < kMaxPoints; ++i)
    {
        ContactPoint2D& out = pair.points[static_cast<std::size_t>(pair.pointCount++)];
        out.Point = FromB2(manifold.points[i]);
        out.Normal = FromB2(manifold.normal) * sign;
        out.Separation = manifold.separations[i];
    }
}

void ContactTracker::BeginContact(b2Contact* contact)
{
    Collider2D& a = ColliderOf(contact->GetFixtureA());
    Collider2D& b = ColliderOf(contact->GetFixtureB());
    const bool trigger = IsTriggerContact(*contact);
    uint32_t slot = Find(a, b, trigger);
    if (slot == kNone)
        slot = Add(a, b, trigger);
    Pair& p = _pairs[slot];
    // Only the first touching fixture begins the pair; a second one just raises the count to 2. A
    // held pair is not new either, since its receivers were not told of an end.
    if (p.touching++ == 0 && !p.held)
        p.began = true;
    if (!trigger)
    {
        // Points are taken here as well as in AfterStep, so a pair that ends before AfterStep
        // still has some for its enter. The step check clears old points once, letting several
        // fixtures add theirs.
        if (p.beginStep != _step)
        {
            p.beginStep = _step;
            p.pointCount = 0;
        }
        AppendPoints(p, *contact);
    }
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*)
{
    if (!_filter)
        return;
    const Collider2D& a = ColliderOf(contact->GetFixtureA());
    const Collider2D& b = ColliderOf(contact->GetFixtureB());
    // Disabling lasts for one solve, as Box2D enables the contact again before each PreSolve. The
    // contact still counts as touching, so callbacks go on.
    if (!_filter->LayersPush(a.GetGameObject().Layer(), b.GetGameObject().Layer()))
        contact->SetEnabled(false);
}

void ContactTracker::EndContact(b2Contact* contact)
{
    Collider2D& a = ColliderOf(contact->GetFixtureA());
    Collider2D& b = ColliderOf(contact->GetFixtureB());
    const uint32_t slot = Find(a, b, IsTriggerContact(*contact));
    // Once Forget has dropped a pair, its late end finds no record and needs no counting.
    if (slot == kNone)
        return;
    Pair& p = _pairs[slot];
    // Only the last fixture to part ends the pair. During a reshape the verdict waits until
    // AfterStep, when the rebuilt shapes have had a step to touch again.
    if (p.touching > 0 && --p.touching == 0)
    {
        if (_reshaping)
            p.held = true;
        else
            p.ended = true;
    }
}

void ContactTracker::AfterStep(b2World& world)
{
    for (Pair& p : _pairs)
        if (p.inUse && p.held)
        {
            p.held = false;
            if (p.touching == 0)
                p.ended = true;
        }
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
    {
        // Sensor contacts carry no points, so only solid ones are gathered.
        if (!c->IsTouching() || IsTriggerContact(*c))
            continue;
        const uint32_t slot = Find(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()), false);
        if (slot == kNone)
            continue;
        Pair& p = _pairs[slot];
        // The first contact of a pair in this step replaces the old points; further fixtures of
        // the same pair append to them.
        if (p.collectedStep != _step)
        {
            p.collectedStep = _step;
            p.pointCount = 0;
        }
        AppendPoints(p, *c);
    }
}

void ContactTracker::Dispatch()
{
    _events.clear();
    for (uint32_t i = 0; i < _pairs.size(); ++i)
    {
        Pair& p = _pairs[i];
        if (!p.inUse)
            continue;
        // Touching now and flagged as ended means the pair parted and met again: exit, then enter.
        // An unreported pair that began but no longer touches gets enter, then exit.
        const bool now = p.touching > 0;
        if (p.reported && p.ended)
        {
            _events.push_back({i, Kind::Exit, 0});
            if (now)
                _events.push_back({i, Kind::Enter, 1});
        }
        else if (!p.reported && (now || p.began))
        {
            _events.push_back({i, Kind::Enter, 0});
            if (!now)
                _events.push_back({i, Kind::Exit, 1});
        }
        else if (p.reported && now)
            _events.push_back({i, Kind::Stay, 0});
        p.reported = now;
        p.began = false;
        p.ended = false;
    }
    // Slots are recycled, so their order says nothing about age. Solid events precede trigger
    // events of the same colliders, and the order field is needed because std::sort is not stable.
    std::sort(_events.begin(), _events.end(),
              [this](const Event& x, const Event& y)
              {
                  const Pair& px = _pairs[x.pair];
                  const Pair& py = _pairs[y.pair];
                  if (px.a->Id() != py.a->Id())
                      return px.a->Id() < py.a->Id();
                  if (px.b->Id() != py.b->Id())
                      return px.b->Id() < py.b->Id();
                  if (px.trigger != py.trigger)
                      return !px.trigger;
                  return x.order < y.order;
              });
    // Callbacks cannot add pairs (only a step can), so the slots stay put while they run.
    for (const Event& e : _events)
        Deliver(_pairs[e.pair], e.kind);
    // Freeing waits until the callbacks are done, since the events refer to slots. A pair whose
    // flags were set again by a callback is kept for the next dispatch.
    for (uint32_t i = 0; i < _pairs.size(); ++i)
    {
        const Pair& p = _pairs[i];
        if (p.inUse && p.touching == 0 && !p.reported && !p.began && !p.ended && !p.held)
            Free(i);
    }
}

void ContactTracker::Deliver(const Pair& pair, Kind kind)
{
    // Each receiver gets normals pointing towards itself: a stored (1, 0) from a to b reaches a as
    // (-1, 0) and b unchanged.
    DeliverTo(*pair.a, *pair.b, pair, kind, -1.0f);
    DeliverTo(*pair.b, *pair.a, pair, kind, 1.0f);
}

void ContactTracker::DeliverTo(Collider2D& receiver, Collider2D& other, const Pair& pair, Kind kind,
                               float normalSign)
{
    // A collider may sit on a different object from its body; then both objects are told, the
    // collider's first.
    GameObject* objects[2] = {&receiver.GetGameObject(), nullptr};
    Rigidbody2D* ownBody = receiver.AttachedRigidbody();
    if (ownBody && &ownBody->GetGameObject() != objects[0])
        objects[1] = &ownBody->GetGameObject();

    const uint8_t hook = HookBit(pair.trigger, kind);
    // Made for the first component that takes the call: most components of most objects
    // keep the empty hooks, and those calls are not made at all. Nothing runs before it
    // but skipped calls, so it holds what it would have held made up front.
    Collision2D collision;
    // Trigger hooks take only the other collider, so for them the collision counts as made and is
    // not built.
    bool collisionMade = pair.trigger;

    for (GameObject* object : objects)
    {
        if (!object)
            continue;
        // Index loop: a callback may add components to its own object.
        for (std::size_t i = 0; i < object->Components().size(); ++i)
        {
            Component& c = *object->Components()[i];
            // Tested right before each call, so a component that an earlier callback disabled is
            // passed over.
            if ((c._skippedContactHooks & hook) != 0 || !c.IsActiveAndEnabled())
                continue;
            if (!collisionMade)
            {
                MakeCollision(collision, receiver, other, ownBody, pair, kind, normalSign);
                collisionMade = true;
            }
            if (pair.trigger)
            {
                if (kind == Kind::Enter)
                    c.OnTriggerEnter2D(other);
                else if (kind == Kind::Stay)
                    c.OnTriggerStay2D(other);
                else
                    c.OnTriggerExit2D(other);
            }
            else if (kind == Kind::Enter)
                c.OnCollisionEnter2D(collision);
            else if (kind == Kind::Stay)
                c.OnCollisionStay2D(collision);
            else
                c.OnCollisionExit2D(collision);
        }
    }
}

uint8_t ContactTracker::HookBit(bool trigger, Kind kind)
{
    switch (kind)
    {
    case Kind::Enter:
        return trigger ? Component::kSkipsTriggerEnter : Component::kSkipsCollisionEnter;
    case Kind::Stay:
        return trigger ? Component::kSkipsTriggerStay : Component::kSkipsCollisionStay;
    case Kind::Exit:
        break;
    }
    return trigger ? Component::kSkipsTriggerExit : Component::kSkipsCollisionExit;
}

void ContactTracker::MakeCollision(Collision2D& collision, Collider2D& receiver, Collider2D& other,
                                   Rigidbody2D* ownBody, const Pair& pair, Kind kind, float normalSign)
{
    // Named from the receiver's view: Collider is what it hit, OtherCollider is its own.
    collision.Collider = &other;
    collision.OtherCollider = &receiver;
    collision.Rigidbody = other.AttachedRigidbody();
    // A side without a body counts as standing still. With the other at (3, 0) and the receiver at
    // (1, 0), the relative velocity is (2, 0).
    const Vec2 otherVelocity = collision.Rigidbody ? collision.Rigidbody->Velocity() : Vec2(0.0f);
    const Vec2 ownVelocity = ownBody ? ownBody->Velocity() : Vec2(0.0f);
    collision.RelativeVelocity = otherVelocity - ownVelocity;
    if (kind == Kind::Exit)
        return;
    for (int i = 0; i < pair.pointCount; ++i)
    {
        const ContactPoint2D& p = pair.points[static_cast<std::size_t>(i)];
        // Flipped copies go to the scratch array, leaving the pair's points intact for the other
        // side.
        _scratch[static_cast<std::size_t>(i)] = {p.Point, p.Normal * normalSign, p.Separation};
    }
    // The span views the shared scratch array, which the next collision overwrites, so a receiver
    // must copy points it wants to keep.
    collision.Contacts =
        std::span<const ContactPoint2D>(_scratch.data(), static_cast<std::size_t>(pair.pointCount));
}

void ContactTracker::Forget(Collider2D& collider)
{
    // Free removes the slot from this very list, so the loop takes the last entry until none is
    // left. No exit event is made.
    while (!collider._pairs.empty())
        Free(collider._pairs.back());
}

std::size_t ContactTracker::PairCount() const
{
    // Freed slots stay in the array, so its size would count too many.
    return static_cast<std::size_t>(
        std::count_if(_pairs.begin(), _pairs.end(), [](const Pair& p) { return p.inUse; }));
}
} // namespace gm
