/*
 * Each physics step makes one circle cast, picks the first hit that holds the beam, then either
 * moves the line's end there and calls Strike, or clears the target and draws the full length.
 * Strike deals damage on each step but limits the hit effects by time and target.
 */
#include "weapons/Laser.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "presentation/VfxManager.h"
#include "weapons/IBreakable.h"

#include <glm/geometric.hpp>

namespace gm
{
void Laser::Awake()
{
    _layer = Layers::Mask(Layers::kEnemies) | Layers::Mask(Layers::kBarricades);
    _lineRenderer = GetComponent<LineRenderer>();
    // Point 0 stays at the beam's own origin; the physics step moves only point 1, in local space.
    if (LineRenderer* line = _lineRenderer.Get(); line && line->PositionCount() > 0)
        line->SetPosition(0, Vec3(0.0f));
    _hits.reserve(32);
}

void Laser::FixedUpdate()
{
    Transform& t = GetTransform();
    const Vec2 origin(t.Position());
    const Vec2 direction(t.Rotation() * Vec3(1.0f, 0.0f, 0.0f));
    PhysicsWorld::Of(GetScene()).CircleCastAll(origin, Thickness, direction, MaxLength, _layer, _hits);

    const RaycastHit2D* first = nullptr;
    // The search ends at the first hit that holds the beam, so the result depends on the order in
    // which the cast lists its hits.
    for (const RaycastHit2D& hit : _hits)
    {
        if (!hit.Collider)
            continue;
        const IBreakable* breakable = hit.Collider->GetGameObject().GetComponent<IBreakable>();
        if (breakable && breakable->LetsBeamThrough())
            continue;
        first = &hit;
        break;
    }

    LineRenderer* line = _lineRenderer.Get();
    if (first)
    {
        GameObject& struck = first->Collider->GetGameObject();
        if (struck.CompareTag("Enemy") || struck.CompareTag("Barricade"))
        {
            const Vec3 local = t.InverseTransformPoint(Vec3(first->Point, 0.0f));
            // The cast reaches MaxLength in world units, but this test is in scaled local space:
            // at scale 0.5 a hit 12 units away measures 24, beyond a reach of 20, and is not
            // struck.
            if (glm::length(local) < MaxLength)
            {
                if (line && line->PositionCount() > 1)
                    line->SetPosition(1, local);
                _target = struck;
                Strike(struck, first->Point, first->Normal);
                return;
            }
        }
    }
    // Reached with no hit, a hit under another tag, or one beyond the local reach.
    _target = {};
    if (line && line->PositionCount() > 1)
        line->SetPosition(1, Vec3(MaxLength, 0.0f, 0.0f));
}

void Laser::Strike(GameObject& target, const Vec2& point, const Vec2& normal)
{
    IBreakable* breakable = target.GetComponent<IBreakable>();
    if (!breakable)
        return;
    const float now = GetTime().FrameTime();
    // With a gap of 0.1, a target that showed an effect at 2.0 s gets another only after 2.1 s.
    if (HitVfx && (_lastVfxObject.Get() != &target || now > _lastVfxTime + EffectsTimeGap))
    {
        _lastVfxTime = now;
        _lastVfxObject = target;
        if (VfxManager* vfx = VfxManager::Registered())
            vfx->SpawnHit(HitVfx, Vec3(point + normal, 0.0f),
                          FromToRotation(Vec3(0.0f, 1.0f, 0.0f), Vec3(normal, 0.0f)),
                          GetTransform().Forward(), nullptr);
    }
    // Damage 30 with a step of 0.02 s takes 0.6 per step.
    breakable->LaserHit(Damage * GetTime().FixedDeltaTime(), point, normal);
}
} // namespace gm
