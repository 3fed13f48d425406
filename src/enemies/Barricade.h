#pragma once

#include "enemies/EBarricadeType.h"
#include "enemies/EHarmType.h"
#include "enemies/IHarmful.h"
#include "platform/core/Component.h"
#include "weapons/IBreakable.h"

namespace gm
{
class AudioClip;
class AudioSource;
struct Template;

// An obstacle in the hero's path: a security laser, spikes or a wall. It scrolls in with the
// world, hurts the hero on contact (once per touch, or per second while touching), hurts
// zombies too when DamageZombies is on, and is shot to pieces by bullets and the beam. Breaking
// counts in no tally and gives no time bonus. Solid or trigger, each contact is handled the same.
class Barricade : public Component, public IBreakable, public IHarmful
{
public:
    EBarricadeType BarricadeType = EBarricadeType::Wall;
    float TotalHealth = 10.0f;
    // Copied into Damage on every enabling.
    float DamageToPlayer = 10.0f;
    bool DamageZombies = false;
    // Zombies take Damage divided by this.
    float ZombieDamageDeadener = 500.0f;
    EHarmType HarmType = EHarmType::Once;
    const Template* HitVfx = nullptr;
    const Template* ExplodeVfx = nullptr;
    const Template* PlayerHurtVfx = nullptr;
    const AudioClip* HarmSound = nullptr;
    const AudioClip* HitSound = nullptr;
    const AudioClip* BreakSound = nullptr;

    // IBreakable, IHarmful.
    float Health() const override { return _health; }
    float Damage() const override { return _damage; }
    void BulletHit(float damage, const Vec2& point, const Vec2& normal) override;
    void LaserHit(float damage, const Vec2& point, const Vec2& normal) override;
    void Die() override;
    void HarmPlayer(float damage) override;

    virtual void Hit(float damage, const Vec2& point, const Vec2& normal);
    // Hurts the zombie on `go`, if it is one; anything else is left alone.
    virtual void HarmZombie(GameObject& go, float dmg);

    void OnEnable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;

private:
    // A contact began (`begin`) or lasted one more step with `other`, not a bullet.
    void Touch(GameObject& other, bool begin);
    // Replays the kept source of `clip` if it is still there and quiet; plays anew when it is
    // gone (effects were off, or its one-shot object was removed after the clip).
    void PlayReused(Handle<AudioSource>& source, const AudioClip* clip, const Vec3& at);

    float _health = 0.0f;
    float _damage = 0.0f;
    Handle<AudioSource> _hitAudioSource;
    Handle<AudioSource> _harmAudioSource;
};
} // namespace gm
