#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Affine2.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/ShapeList.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gm
{
class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D colliders. A collider moves with the nearest Rigidbody2D on its object or
// above it; without one it is static and follows its transform. It takes part in the world
// while the component is active and enabled, on its object's layer.
//
// Shape and trigger changes apply at once; a collider switched on joins the world at the
// next physics step or query, whichever comes first.
class Collider2D : public Component
{
public:
    Collider2D();
    ~Collider2D() override;

    bool IsTrigger() const { return _isTrigger; }
    // A trigger reports overlaps (OnTrigger*) instead of colliding. Touching pairs end and
    // begin again as the other kind.
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    Vec2 Offset() const { return _offset; }
    void SetOffset(const Vec2& offset);
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The body this collider moves with, if any.
    Rigidbody2D* AttachedRigidbody() const;
    // World box around the shape (z: the object's depth, no thickness), from the transform
    // as it stands now, so it is right before the next physics step too.
    Bounds GetBounds() const;
    // False while the component is disabled.
    bool GetWorldBounds(Bounds& out) const override;
    bool OverlapPoint(const Vec2& point) const;
    // The point of the collider nearest `position`; `position` itself when it is inside.
    Vec2 ClosestPoint(const Vec2& position) const;
    ColliderDistance2D Distance(const Collider2D& other) const;

    // Creation order: contact callbacks go out ordered by it.
    uint32_t Id() const { return _id; }
    // True while the collider has shapes in the world.
    bool IsSimulated() const { return _fixtureCount > 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The collider's shapes around its local origin (the offset is already in `frame`).
    virtual void BuildShapes(const Affine2& frame, ShapeList& out) const = 0;
    // Derived classes call this after changing their size.
    void ShapeChanged();

private:
    friend class CollisionFilter;
    friend class ContactTracker;
    friend class PhysicsWorld;

    PhysicsWorld& World();
    // The collider's local space (with its offset) to the world.
    Affine2 LocalToWorld() const;
    bool IgnoresCollisionWith(const Collider2D& other) const;
    // True for a BoxCollider2D itself (not a type derived from it), whose bounds have a short way.
    bool IsPlainBox() const;

    // What every bounds query reads comes first, beside the component's own state: pooled
    // objects are measured every frame, and the world's bookkeeping below is not needed for it.
    enum class Kind : uint8_t
    {
        Unknown,
        PlainBox,
        Other
    };
    mutable Kind _kind = Kind::Unknown;
    // The world turn and scale LocalToWorld last saw, and what they make of the collider's
    // local space: the linear part of the map (as the offset's translation composed with the
    // transform's map rounds it) and the offset carried through it. Forgotten when the offset
    // changes.
    struct WorldLinear
    {
        bool known = false;
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1.0f};
        glm::mat2 linear{1.0f};
        Vec2 turnedOffset{0.0f};
    };
    mutable WorldLinear _worldLinear;
    // The kept linear map, brought up to date with the transform's turn and scale now.
    const WorldLinear& CurrentLinear() const;
    // LocalToWorld for a transform whose world position is `position`.
    Affine2 FrameAt(const Vec3& position) const;
    // Whether a plain box is upright, and its corners through the kept linear map. Forgotten
    // whenever that map is worked out again or the shape changes.
    struct BoxCorners
    {
        bool known = false;
        bool upright = false;
        Vec2 turned[4]{};
    };
    mutable BoxCorners _boxCorners;

    bool _isTrigger = false;
    Vec2 _offset{0.0f};
    float _friction = 0.4f;
    float _bounciness = 0.0f;

    PhysicsWorld* _world = nullptr;
    // The body the shapes are on (ours or a Rigidbody2D's), with the map they were built with.
    PhysicsBody* _host = nullptr;
    PhysicsBody _ownBody;
    std::array<b2Fixture*, ShapeList::kCapacity> _fixtures{};
    int _fixtureCount = 0;
    Affine2 _frame;
    int _layer = 0;
    bool _queued = false;
    // Colliders this one never touches (kept on both sides).
    std::vector<Collider2D*> _ignored;
    // Contact pair slots of the world this collider is part of.
    std::vector<uint32_t> _pairs;
    static constexpr std::size_t kTypicalPairs = 8;
    uint32_t _id;
};
} // namespace gm
