#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/IPooledProjectile.h"

#include <functional>
#include <string>

namespace gm
{
struct Template;

// A projectile, the hero's or an enemy's: it flies along its own right axis at `Speed`,
// stops and vanishes on its target ("Enemy" for the hero's bullets, "Player" for enemy
// ones), and passes through everything else, which it never touches again. Pooled copies
// are handed out by the effects manager; each switch-on restores the template's state.
//
// Needs a Rigidbody2D and a collider on its object. Bullets sit on the layer "Bullets",
// which does not collide with itself; "NoCollisions" objects stop the hero's bullets.
class Bullet : public Component, public IPooledProjectile
{
public:
    std::string BulletName;
    // Seconds after which the effects manager switches the bullet off.
    float DestroyTime = 0.0f;
    // Flight speed; 0 stops it.
    float Speed = 0.0f;
    // Written by the effects manager on every shot.
    float Damage = 0.0f;
    bool IsEnemyBullet = false;
    // Muzzle blast and impact effect; none if empty.
    const Template* BlastVfx = nullptr;
    const Template* HitVfx = nullptr;
    // Muzzle offset in the gun point's frame (hero bullets).
    Vec3 OffsetGunPoint{0.0f};

    // The gun point that fired it (hero bullets); may be empty.
    Transform* ParentGunPoint() const;
    void SetParentGunPoint(Transform* gunPoint);

    // Shows the muzzle blast: at the gun, staying with it, for the hero's bullets.
    void SpawnBlast() override;
    // Run once, the next time the bullet is switched off.
    void SetReleaseCallback(std::function<void()> callback) override;

    float Lifetime() const override { return DestroyTime; }
    void SetDamage(float damage) override { Damage = damage; }
    void SetGunPoint(Transform* gunPoint, const Vec3& offset) override
    {
        SetParentGunPoint(gunPoint);
        OffsetGunPoint = offset;
    }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnDisable() override;

private:
    Handle<Rigidbody2D> _rb;
    Handle<GameObject> _parentGunPoint;
    RigidbodyConstraints2D _originalConstraints = RigidbodyConstraints2D::None;
    float _originalSpeed = 0.0f;
    std::function<void()> _onRelease;

    static int _noColLayerId;
    static int _bulletLayerId;
};
} // namespace gm
