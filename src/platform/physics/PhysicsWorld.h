#pragma once

#include "platform/Math.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RaycastHit2D.h"

#include <array>
#include <box2d/box2d.h>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace gm
{
class Collider2D;
class Rigidbody2D;
class Scene;
class Transform;

// The 2D physics of one scene, on Box2D (one world unit is one metre). Installed on the
// scene the first time a collider or body there needs it.
//
// Each step: colliders switched on join; bodies whose transform was moved since the last
// step follow it (kinematic bodies by a velocity that lands them on it, others by a
// teleport); Box2D steps; dynamic bodies (and kinematic ones moving by their own velocity)
// write their pose back. Contact callbacks go out in DispatchContacts, after the step;
// Box2D's own callbacks only record.
//
// Sleeping is off: scrolling static colliders move under bodies at rest all the time, and
// a sleeping body would not notice them.
class PhysicsWorld final : public IScenePhysics
{
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, made and installed on first use.
    static PhysicsWorld& Of(Scene& scene);

    void Step(float dt) override;
    void DispatchContacts() override;

    Vec2 Gravity() const;
    void SetGravity(const Vec2& gravity);

    // The layer collision matrix (all layers collide by default). Contacts already made
    // are filtered again at the next step: a pair that may no longer touch ends there.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    uint32_t GetLayerCollisionMask(int layer) const;
    // Contacts between the two layers are still reported, but neither body is pushed.
    void SetLayersPush(int layerA, int layerB, bool push) { _filter.SetLayersPush(layerA, layerB, push); }
    bool GetLayersPush(int layerA, int layerB) const { return _filter.LayersPush(layerA, layerB); }
    void SetLayerCollisionMask(int layer, uint32_t mask);

    // A pair of colliders that never touch, for as long as both exist (through switching
    // off and on). A touching pair ends at the next step.
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;

    // Whether queries report triggers, and colliders that contain the start of the cast
    // (reported at distance 0 with the normal against the cast).
    bool QueriesHitTriggers = true;
    bool QueriesStartInColliders = true;

    // Queries see colliders where the last step left them (and colliders switched on since).
    // `direction` need not be unit length; a zero direction only finds starting overlaps.
    // The hit RaycastAll would list first (ties at one distance go to the older collider).
    RaycastHit2D Raycast(const Vec2& origin, const Vec2& direction, float distance = kInfinity,
                         uint32_t layerMask = Layers::kAll);
    // Raycast's two hits for parallel rays from `originA` and `originB`, bit for bit, found
    // in one walk of the tree (for probes cast side by side every frame).
    std::array<RaycastHit2D, 2> RaycastPair(const Vec2& originA, const Vec2& originB, const Vec2& direction,
                                            float distance, uint32_t layerMask = Layers::kAll);
    // Every collider along the ray, nearest first, one hit each. `hits` is cleared first.
    void RaycastAll(const Vec2& origin, const Vec2& direction, float distance, uint32_t layerMask,
                    std::vector<RaycastHit2D>& hits);
    // Every collider a circle of `radius` touches when swept from `origin`, nearest first.
    void CircleCastAll(const Vec2& origin, float radius, const Vec2& direction, float distance,
                       uint32_t layerMask, std::vector<RaycastHit2D>& hits);
    RaycastHit2D CircleCast(const Vec2& origin, float radius, const Vec2& direction,
                            float distance = kInfinity, uint32_t layerMask = Layers::kAll);
    // The first collider (in creation order) containing the point.
    Collider2D* OverlapPoint(const Vec2& point, uint32_t layerMask = Layers::kAll);
    // Brings bodies up to date with transforms moved since the last step, for a query that
    // must see them now.
    void SyncTransforms();
    // Colliders switched on since the last step get their shapes now rather than at the next
    // step's start; bodies stay where they are.
    void FlushQueue();

    std::size_t ContactPairCount() const { return _contacts.PairCount(); }
    b2World& Box2D() { return _world; }

    // Collider and body side.
    void Queue(Collider2D& collider);
    void Detach(Collider2D& collider);
    void Forget(Collider2D& collider);
    void Reshape(Collider2D& collider);
    void UpdateMaterial(Collider2D& collider);
    void CreateBody(Rigidbody2D& rigidbody);
    void DestroyBody(Rigidbody2D& rigidbody);
    void RefreshBodyType(Rigidbody2D& rigidbody);

private:
    class RayCollector;
    class NearestRayWalk;
    class RayPairWalk;
    class AabbCollector;

    void Attach(Collider2D& collider);
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void CreateOwnBody(Collider2D& collider);
    void DestroyOwnBody(Collider2D& collider);
    // Moves bodies whose transform changed; kinematic ones by velocity when `dt` > 0.
    void PushTransforms(float dt);
    void PushTransform(PhysicsBody& record, const Transform& t, float dt);
    // Brings the body to a transform that may have moved; whether its rotation or scale did.
    bool FollowTransform(PhysicsBody& record, const Transform& t, float dt);
    void RefreshColliders(PhysicsBody& record, bool frameChanged);
    // Moved to another layer since the last step: pairs are filtered again.
    void RefreshLayer(Collider2D& collider);
    void WriteBack();
    void Refilter(Collider2D& collider);
    void RefilterAll();
    bool Accepts(const Collider2D& collider, bool sensor, uint32_t layerMask) const;
    void SortAndDeduplicate(std::vector<RaycastHit2D>& hits) const;
    // Colliders containing the start of a ray.
    void AddStartOverlaps(const Vec2& origin, const Vec2& direction, uint32_t layerMask,
                          std::vector<RaycastHit2D>& hits);

    // A body of the world and the transform it follows.
    struct BodyEntry
    {
        PhysicsBody* record;
        const Transform* transform;
    };
    void AddBody(PhysicsBody& record);
    void RemoveBody(const PhysicsBody& record);

    Scene& _scene;
    // Every body, oldest first: Box2D lists them newest first, and a step that walks them in
    // that order from here reads their transforms' versions straight off this array rather
    // than one body, record and object after another.
    std::vector<BodyEntry> _bodies;
    CollisionFilter _filter;
    ContactTracker _contacts;
    b2World _world;
    uint64_t _appliedFilterVersion = 0;
    std::vector<Handle<Collider2D>> _queue;
    std::vector<Collider2D*> _scratchColliders;
    std::vector<b2Fixture*> _scratchFixtures;
    std::vector<RaycastHit2D> _scratchHits;
};
} // namespace gm
