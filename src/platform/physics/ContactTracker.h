#pragma once

#include "platform/physics/Collision2D.h"

#include <array>
#include <box2d/box2d.h>
#include <cstdint>
#include <vector>

namespace gm
{
class Collider2D;
class Rigidbody2D;

// Turns Box2D's fixture contacts into begin/stay/end callbacks between colliders.
//
// During a step Box2D reports contacts beginning and ending; this only counts them per pair
// of colliders (a capsule has three fixtures, so a pair may touch through several). After
// the step the pairs are turned into events, ordered by the colliders' creation order, and
// each side's object gets its callback. A pair that ended and touched again since the last
// dispatch gets its exit, then a new enter; one that began and ended gets its enter, then
// its exit.
//
// Both sides are told even if the first one's callback switches the other off; a side is
// skipped only when its own components are no longer active and enabled. Pairs that end
// because a collider was switched off get their exit at the next dispatch; pairs of a
// destroyed collider are dropped without one.
class ContactTracker final : public b2ContactListener
{
public:
    static constexpr int kMaxPoints = 8;

    ContactTracker();

    // Contacts between layers that do not push are reported as usual but solved as nothing.
    void SetFilter(const class CollisionFilter* filter) { _filter = filter; }

    void BeginContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void EndContact(b2Contact* contact) override;

    // While on, contacts ending because a collider's shapes are being rebuilt are held: if
    // they touch again in the next step nothing is reported.
    void SetReshaping(bool reshaping) { _reshaping = reshaping; }
    void BeforeStep() { ++_step; }
    // Settles held pairs and records the contact points of the step.
    void AfterStep(b2World& world);
    void Dispatch();
    // Drops every pair of a collider about to be destroyed.
    void Forget(Collider2D& collider);
    std::size_t PairCount() const;

private:
    const CollisionFilter* _filter = nullptr;

    enum class Kind : uint8_t
    {
        Exit,
        Enter,
        Stay,
    };

    struct Pair
    {
        // a->Id() < b->Id().
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool trigger = false;
        bool inUse = false;
        int touching = 0;
        // The receivers were told of the contact and not yet of its end.
        bool reported = false;
        bool began = false;
        bool ended = false;
        bool held = false;
        uint32_t beginStep = 0;
        uint32_t collectedStep = 0;
        int pointCount = 0;
        // Normals point from a to b.
        std::array<ContactPoint2D, kMaxPoints> points;
    };

    struct Event
    {
        uint32_t pair;
        Kind kind;
        // Order within the pair: an exit then a new enter, or an enter then its exit.
        uint8_t order;
    };

    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    uint32_t Find(const Collider2D& a, const Collider2D& b, bool trigger) const;
    uint32_t Add(Collider2D& a, Collider2D& b, bool trigger);
    void Free(uint32_t slot);
    void AppendPoints(Pair& pair, b2Contact& contact);
    void Deliver(const Pair& pair, Kind kind);
    void DeliverTo(Collider2D& receiver, Collider2D& other, const Pair& pair, Kind kind, float normalSign);
    static uint8_t HookBit(bool trigger, Kind kind);
    void MakeCollision(Collision2D& collision, Collider2D& receiver, Collider2D& other, Rigidbody2D* ownBody,
                       const Pair& pair, Kind kind, float normalSign);

    std::vector<Pair> _pairs;
    std::vector<uint32_t> _free;
    std::vector<Event> _events;
    std::array<ContactPoint2D, kMaxPoints> _scratch;
    uint32_t _step = 1;
    bool _reshaping = false;
};
} // namespace gm
