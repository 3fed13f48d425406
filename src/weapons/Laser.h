#pragma once

#include "platform/core/Component.h"
#include "platform/physics/RaycastHit2D.h"
#include "presentation/IPooledBeam.h"

#include <vector>

namespace gm
{
class LineRenderer;
struct Template;

// The beam of the hero's laser weapons. The effects manager switches it on at the gun while a
// laser weapon fires (writing the weapon's damage in) and off when firing stops. Every physics
// step it sweeps a circle along its right axis, ends on the first enemy or barricade in its
// path (zombie corpses let it through), draws itself up to there and burns the target through
// IBreakable::LaserHit by Damage × the step, so its damage per second does not depend on the
// physics rate. The first thing that is neither enemy nor barricade stops it without damage.
class Laser : public Component, public IPooledBeam
{
public:
    // Reach, world units (measured in the beam's own, scaled, space).
    float MaxLength = 20.0f;
    // Radius of the swept circle.
    float Thickness = 1.0f;
    // Damage per second.
    float Damage = 0.0f;
    // Least seconds between two hit effects on the same target; a new target gets one at once.
    float EffectsTimeGap = 0.1f;
    // Shown at the gun each time the beam is switched on; none if empty.
    const Template* BlastVfx = nullptr;

    void SetDamage(float damage) override { Damage = damage; }
    const Template* MuzzleBlast() const override { return BlastVfx; }
    // Shown where the beam strikes; none if empty.
    const Template* HitVfx = nullptr;

    void Awake() override;
    void FixedUpdate() override;

    // What the last step struck (null: nothing, the beam at full length).
    GameObject* Target() const { return _target.Get(); }

private:
    void Strike(GameObject& target, const Vec2& point, const Vec2& normal);

    uint32_t _layer = 0;
    Handle<LineRenderer> _lineRenderer;
    float _lastVfxTime = 0.0f;
    // Pooled copies share their template's name, so the last target is remembered by identity:
    // moving from one zombie to its twin shows a new effect at once.
    Handle<GameObject> _lastVfxObject;
    Handle<GameObject> _target;
    std::vector<RaycastHit2D> _hits;
};
} // namespace gm
