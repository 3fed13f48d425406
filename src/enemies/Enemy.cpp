/*
 * Runs an enemy's shared life, from enabling through attacks and damage to death. Awake records
 * the starting speed, body type, constraints and trigger flag, and OnEnable puts them back, so one
 * copy can live many times. FixedUpdate leads through ShouldAttack and Attack to DoAttackAction,
 * and the end of the animation comes back through OnAnimationComplete. Bullets and beams both end
 * in Hit, which lowers _health and calls Die when nothing is left. _dead stops attacks and damage,
 * while Attacking keeps a second attack from starting over the first.
 */
#include "enemies/Enemy.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "run/GameManager.h"
#include "run/IRunHud.h"
#include "run/PlayableCharacter.h"
#include "weapons/Bullet.h"
#include "world/MovingObject.h"

namespace gm
{
bool Enemy::_firstEnemySeen = false;

namespace
{
constexpr int kPlainAttack = 0;
} // namespace

void Enemy::Awake()
{
    _rb = GetComponent<Rigidbody2D>();
    if (Rigidbody2D* rb = _rb.Get())
    {
        _rbConstraints = rb->Constraints();
        _originalBodyType = rb->BodyType();
    }
    _collider = GetComponent<Collider2D>();
    if (Collider2D* c = _collider.Get())
        _colliderIsTrigger = c->IsTrigger();
    _movingObject = GetComponent<gm::MovingObject>();
    if (gm::MovingObject* m = _movingObject.Get())
    {
        _originalDirection = m->Direction;
        _originalSpeed = m->Speed;
    }
    _ignoredBullets.reserve(8);
}

void Enemy::OnEnable()
{
    ForgetIgnoredPairs();
    Collider2D* collider = _collider.Get();
    if (collider)
        collider->SetIsTrigger(false);
    _dead = false;
    // Cleared here because a death animation replaces the attack's track entry, whose completion
    // then never comes to clear it.
    Attacking = false;
    _lastAttackTime = 0.0f;
    _nextAttackIn = RandomAttackPause();
    _health = TotalHealth;
    _attackDistance = AttackRange;
    _attackDamage = DamageByAttack;
    if (gm::MovingObject* m = _movingObject.Get())
        m->Speed = _originalSpeed;
    if (Rigidbody2D* rb = _rb.Get())
    {
        rb->SetBodyType(_originalBodyType);
        rb->SetConstraints(_rbConstraints);
    }
    if (collider)
        collider->SetIsTrigger(_colliderIsTrigger);
}

void Enemy::OnDisable()
{
    // A pooled enemy comes back looking alive.
    PlayDefault();
}

void Enemy::PlayDefault()
{
    gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get();
    if (!skeleton || DefaultAnimation.empty() || !skeleton->HasSkeleton())
        return;
    skeleton->Loop = true;
    skeleton->SetAnimationName(DefaultAnimation);
}

bool Enemy::PlayOnce(const std::string& name, int kind, float timeScale)
{
    gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get();
    if (!skeleton || name.empty() || !skeleton->HasSkeleton())
        return false;
    TrackEntry* entry = skeleton->State().SetAnimation(0, name, false);
    if (!entry)
        return false;
    entry->TimeScale = timeScale;
    // The skeleton lives on this enemy's object, so the entry never outlives `this`; a
    // replaced entry goes quiet.
    entry->Complete.Add([this, kind](TrackEntry&) { OnAnimationComplete(kind); });
    return true;
}

PlayableCharacter* Enemy::Hero() const
{
    const GameManager* game = GameManager::Registered();
    return game ? game->SingletonPlayer.Get() : nullptr;
}

bool Enemy::RunIsOver() const
{
    const GameManager* game = GameManager::Registered();
    return game && game->Status == GameManager::GameStatus::GameOver;
}

void Enemy::PlayAt(const AudioClip* clip, const Vec3& position) const
{
    if (!clip)
        return;
    if (SoundManager* sound = SoundManager::Registered())
        sound->PlaySound(clip, position, false, false);
}

float Enemy::RandomAttackPause()
{
    return GetEngine().GetRandom().Range(AttackInterval.MinValue, AttackInterval.MaxValue);
}

void Enemy::FixedUpdate()
{
    if (RunIsOver())
    {
        GetGameObject().SetActive(false);
        return;
    }
    if (!_dead && IsAttacker && ShouldAttack())
        Attack();
}

bool Enemy::IsWithinAttackDistance()
{
    if (!_firstEnemySeen)
    {
        _firstEnemySeen = true;
        if (IRunAnalytics* analytics = IRunAnalytics::Current())
            analytics->OnFirstEnemyEncountered(GetGameObject().Name());
    }
    const PlayableCharacter* hero = Hero();
    if (!hero)
        return false;
    const Vec3 target = hero->GetTransform().Position() + Vec3(0.0f, 0.5f, 0.0f);
    return glm::distance(GetTransform().Position(), target) <= _attackDistance;
}

bool Enemy::ShouldAttack()
{
    // The range test runs only between attacks. With the last attack at 10 s and a drawn pause of
    // 1.5 s, the next may start at 11.5 s.
    if (Attacking || !IsWithinAttackDistance())
        return false;
    return GetTime().FixedTime() >= _lastAttackTime + _nextAttackIn;
}

void Enemy::Attack()
{
    // The clock restarts before the action, so an attack that could not play also waits a full
    // pause instead of retrying every step.
    _lastAttackTime = GetTime().FixedTime();
    _nextAttackIn = RandomAttackPause();
    DoAttackAction();
}

void Enemy::DoAttackAction()
{
    // Attacking may be set only once the animation really plays: its completion is what clears the
    // flag, and without one no further attack would start.
    if (!PlayOnce(AttackAnimation, kPlainAttack))
        return;
    Attacking = true;
    if (gm::MovingObject* m = _movingObject.Get())
        m->Speed = StationarySpeed;
}

void Enemy::OnAnimationComplete(int kind)
{
    // Kinds of enemy play their own one-shots under other numbers; those must not end a plain
    // attack here.
    if (kind != kPlainAttack)
        return;
    Attacking = false;
    PlayDefault();
    if (gm::MovingObject* m = _movingObject.Get())
        m->Speed = _originalSpeed;
}

void Enemy::OnCollisionEnter2D(const Collision2D& collision)
{
    GameObject& other = collision.GetGameObject();
    if (!other.CompareTag("Bullet"))
        return;
    // A corpse takes this bullet's contact once, then lets it pass. The pair is remembered so that
    // OnEnable can make it solid again.
    if (_dead && collision.Collider && collision.OtherCollider)
    {
        PhysicsWorld::Of(GetScene()).IgnoreCollision(*collision.OtherCollider, *collision.Collider);
        RememberIgnored(*collision.Collider);
    }
    // Read before the hit, which may set _dead: afterwards a fresh kill and an old corpse would
    // look the same.
    const bool wasDead = _dead;
    Rigidbody2D* rb = _rb.Get();
    if (rb)
        rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    gm::MovingObject* mover = _movingObject.Get();
    const float speed = mover ? mover->Speed : 0.0f;
    if (mover)
        mover->Speed = 0.0f;

    const Bullet* bullet = other.GetComponent<Bullet>();
    // An object tagged as a bullet but without the component still shows and sounds a hit, for no
    // damage.
    const float damage = bullet ? bullet->Damage : 0.0f;
    // A collision that reports no contacts is placed at the enemy itself, with a zero normal.
    Vec2 point(GetTransform().Position()), normal(0.0f);
    if (collision.ContactCount() > 0)
    {
        point = collision.GetContact(0).Point;
        normal = collision.GetContact(0).Normal;
    }
    BulletHit(damage, point, normal);

    // The freeze lasts the hit only; the enemy this hit killed keeps what its death set. A
    // corpse struck again (several pellets of one shot land in the step that kills) must go on
    // leaving with the world: frozen where it fell it would never be recycled, and its copy
    // (the one mini boss, say) would never be free again.
    if (wasDead || _health > 0.0f)
    {
        if (rb)
            rb->SetConstraints(_rbConstraints);
        if (mover)
            mover->Speed = speed;
    }
}

void Enemy::BulletHit(float damage, const Vec2& point, const Vec2& normal)
{
    Hit(damage, point, normal);
}

void Enemy::LaserHit(float damage, const Vec2& point, const Vec2& normal)
{
    Hit(damage, point, normal);
}

void Enemy::Hit(float damage, const Vec2& point, const Vec2& normal)
{
    if (RunIsOver())
        return;
    const Vec3 at(point + normal, 0.0f);
    PlayAt(HitSound, at);
    if (HitVfx)
        if (VfxManager* vfx = VfxManager::Registered())
            // Drones and rockets pass a zero normal, and the usual (1, 0) is opposite the left
            // axis: the helper is defined for both.
            vfx->SpawnHit(HitVfx, at, FromToRotation(Vec3(-1.0f, 0.0f, 0.0f), Vec3(normal, 0.0f)),
                          Vec3(-1.0f, 0.0f, 0.0f), &GetTransform());
    // Sound and effect above also play on a corpse; only the health is shielded. From 10 health,
    // three hits of 4 leave 6, 2 and -2: the third calls Die, and a fourth stops here.
    if (_dead)
        return;
    _health -= damage;
    if (_health <= 0.0f)
        Die();
}

void Enemy::Die()
{
    Collider2D* collider = _collider.Get();
    if (collider)
        collider->SetIsTrigger(true);
    _dead = true;
    PlayAt(DeathSound, GetTransform().Position());
    if (GameManager* game = GameManager::Registered())
        game->ChangeTimeLeft(DeathTimeBonus);

    gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get();
    if (!skeleton || DeathAnimation.empty() || !skeleton->HasSkeleton())
    {
        // Nothing to show, so the enemy goes at once. OnEnemyDie below still runs, on an object
        // that is already switched off.
        GetGameObject().SetActive(false);
    }
    else
    {
        if (Rigidbody2D* rb = _rb.Get())
        {
            // A killing bullet left the body frozen by OnCollisionEnter2D, which does not thaw it
            // after a kill. Restoring the constraints here lets the corpse leave at
            // StationarySpeed.
            rb->SetBodyType(RigidbodyType2D::Kinematic);
            rb->SetConstraints(_rbConstraints);
        }
        if (collider)
            collider->SetIsTrigger(true);
        if (gm::MovingObject* m = _movingObject.Get())
            m->Speed = StationarySpeed;
        skeleton->Loop = false;
        skeleton->SetAnimationName(DeathAnimation);
    }
    OnEnemyDie();
}

void Enemy::RememberIgnored(Collider2D& bulletCollider)
{
    // One entry per bullet collider is enough, as a pooled bullet can strike the same corpse
    // again.
    for (const auto& h : _ignoredBullets)
        if (h.Get() == &bulletCollider)
            return;
    _ignoredBullets.emplace_back(bulletCollider);
}

void Enemy::ForgetIgnoredPairs()
{
    Collider2D* own = _collider.Get();
    // The last argument, false, turns contact back on. Bullets destroyed since then give null
    // handles and are skipped.
    if (own)
        for (const auto& h : _ignoredBullets)
            if (Collider2D* bullet = h.Get())
                PhysicsWorld::Of(GetScene()).IgnoreCollision(*own, *bullet, false);
    _ignoredBullets.clear();
}
} // namespace gm
