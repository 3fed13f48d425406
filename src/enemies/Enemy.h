#pragma once

#include "enemies/EEnemyType.h"
#include "enemies/IAttacker.h"
#include "platform/core/Component.h"
#include "platform/physics/Rigidbody2D.h"
#include "weapons/IBreakable.h"

#include <string>
#include <vector>

namespace gm
{
class AudioClip;
class Collider2D;
class MovingObject;
class PlayableCharacter;
class SkeletonAnimation;
struct Template;

// Bounds of a random pause, seconds.
struct FloatRange
{
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
};

// The life every enemy shares. Taken from a pool and enabled (every runtime value reset),
// it scrolls in as a MovingObject, attacks on its own timer (physics clock) when the hero is
// in range, takes damage from the hero's bullets and beam (each hit shown and sounded,
// a non-lethal bullet hit freezing it for the moment of the hit), and at zero health dies:
// death sound and animation (or gone at once), the time bonus on the infection timer, and
// the kill reported by kind through OnEnemyDie. Once the run is over it removes itself.
//
// The base never harms the hero; each kind does that its own way. Optional parts (body,
// skeleton, animations, sounds, effects) may be missing; each use is skipped then.
class Enemy : public Component, public IBreakable, public IAttacker
{
public:
    EEnemyType EnemyType = EEnemyType::VomitZombie;
    float TotalHealth = 10.0f;
    // Seconds added to the infection timer at death.
    float DeathTimeBonus = 0.0f;
    bool IsAttacker = true;
    float AttackRange = 1.0f;
    float DamageByAttack = 0.0f;
    // True while an attack animation runs; blocks a new attack.
    bool Attacking = false;
    FloatRange AttackInterval{0.5f, 3.0f};
    const Template* HitVfx = nullptr;
    const AudioClip* HitSound = nullptr;
    const AudioClip* DeathSound = nullptr;
    Handle<gm::SkeletonAnimation> SkeletonAnimation;
    std::string DefaultAnimation;
    // Empty: no attack.
    std::string AttackAnimation;
    // Empty: the enemy vanishes at death.
    std::string DeathAnimation;
    // Speed while standing on the ground (moving with the world).
    float StationarySpeed = 10.0f;

    // Recorded from sibling components when created.
    Rigidbody2D* Rb() const { return _rb.Get(); }
    gm::MovingObject* MovingObject() const { return _movingObject.Get(); }
    Collider2D* Collider() const { return _collider.Get(); }
    bool ColliderIsTrigger() const { return _colliderIsTrigger; }
    float OriginalSpeed() const { return _originalSpeed; }
    Vec3 OriginalDirection() const { return _originalDirection; }

    // IBreakable, IAttacker.
    float Health() const override { return _health; }
    float AttackDamage() const override { return _attackDamage; }
    float AttackDistance() const override { return _attackDistance; }
    void BulletHit(float damage, const Vec2& point, const Vec2& normal) override;
    void LaserHit(float damage, const Vec2& point, const Vec2& normal) override;
    void Die() override;
    void Attack() override;
    bool ShouldAttack() override;

    // The hero is within AttackDistance of the enemy (measured to 0.5 above the hero's
    // position). The first test by any enemy in the process also reports the first enemy.
    virtual bool IsWithinAttackDistance();
    // What one attack does: the base plays AttackAnimation standing still, without damage.
    virtual void DoAttackAction();
    // Common damage intake: sound and effect at point + normal, then the health.
    virtual void Hit(float damage, const Vec2& point, const Vec2& normal);
    // The per-kind kill report; nothing in the base.
    virtual void OnEnemyDie() {}
    bool IsDead() const { return _health <= 0.0f; }
    // Set by Die (or a kind that is spent without a kill): no more damage, no attacks.
    bool IsSpent() const { return _dead; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    // Whether the first-enemy report was made in this process. The game never clears it;
    // tests that count the report do.
    static bool FirstEnemySeen() { return _firstEnemySeen; }
    static void ForgetFirstEnemySeenForTests() { _firstEnemySeen = false; }

protected:
    // The current hero, or nullptr.
    PlayableCharacter* Hero() const;
    bool RunIsOver() const;
    void PlayAt(const AudioClip* clip, const Vec3& position) const;
    float RandomAttackPause();
    // Plays `name` once on track 0 and calls OnAnimationComplete(`kind`) when it completes;
    // false when there is no skeleton or no such animation.
    bool PlayOnce(const std::string& name, int kind, float timeScale = 1.0f);
    // A one-shot played by PlayOnce has completed. The base ends its plain attack (kind 0).
    virtual void OnAnimationComplete(int kind);
    // Back to the living loop on track 0.
    void PlayDefault();

    float _health = 0.0f;
    float _attackDistance = 0.0f;
    float _attackDamage = 0.0f;
    float _lastAttackTime = 0.0f;
    float _nextAttackIn = 0.0f;
    bool _dead = false;
    RigidbodyConstraints2D _rbConstraints = RigidbodyConstraints2D::None;
    Vec3 _originalDirection{-1.0f, 0.0f, 0.0f};
    float _originalSpeed = 0.0f;
    RigidbodyType2D _originalBodyType = RigidbodyType2D::Dynamic;

private:
    // A bullet pair ignored while dead would outlive both copies (both are pooled): undone
    // on the next enabling.
    void RememberIgnored(Collider2D& bulletCollider);
    void ForgetIgnoredPairs();

    Handle<Rigidbody2D> _rb;
    Handle<gm::MovingObject> _movingObject;
    Handle<Collider2D> _collider;
    bool _colliderIsTrigger = false;
    std::vector<Handle<Collider2D>> _ignoredBullets;

    static bool _firstEnemySeen;
};
} // namespace gm
