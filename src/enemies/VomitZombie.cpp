/*
 * Adds two kinds of attack and two kinds of death to the base zombie. DoAttackAction starts a
 * lunge or a vomit, and OnAnimationComplete ends it and puts walking back. During a lunge
 * FixedUpdate checks the path the body covered and lands at most one hit, while vomit damage comes
 * in through VomitAttack. Flags carry the lunge's state between these calls, and OnEnable resets
 * them so that a reused copy starts fresh.
 */
#include "enemies/VomitZombie.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"

#include <algorithm>

namespace gm
{
namespace
{
// Projects p onto the segment and clamps to its ends. With a = (0,0,0), b = (2,0,0) and p =
// (3,0,0), t is 1.5 clamped to 1, so the distance is 1. A segment of no length keeps t at 0 and
// measures to a.
float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b)
{
    const Vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

void SetActive(const Handle<GameObject>& object, bool active)
{
    if (GameObject* o = object.Get())
        o->SetActive(active);
}
} // namespace

void VomitZombie::OnEnable()
{
    Zombie::OnEnable();
    SetActive(SkeletonObject, true);
    SetActive(Vomit, false);
    SetActive(ExplosionPS, false);
    SetActive(BloodSplat, false);
    _isRunningAttack = false;
    _isRunningAttackDamageDone = false;
    _hasLastBodyCentre = false;
}

Vec3 VomitZombie::BodyCentre() const
{
    if (const Collider2D* c = Collider())
    {
        const Vec3 centre = c->GetBounds().center;
        // Keeps the zombie's own z, so the collider supplies only the middle in x and y.
        return Vec3(centre.x, centre.y, GetTransform().Position().z);
    }
    return GetTransform().Position();
}

void VomitZombie::DoAttackAction()
{
    const bool lunge = GetEngine().GetRandom().Value() < 0.5f;
    if (lunge)
    {
        if (SpecialAttackAnimation.empty() || !SkeletonAnimation)
            return;
        PlayAt(RunAttackSound, GetTransform().Position());
        _isRunningAttack = true;
        _isRunningAttackDamageDone = false;
        Attacking = true;
        SetSpeed(_originalSpeed);
        // Must agree with the speed just set: the base's FixedUpdate sets the speed again from
        // this flag.
        _inOriginalSpeed = true;
        // When the animation cannot start, its completion is run by hand, or Attacking would stay
        // set.
        if (!PlayOnce(SpecialAttackAnimation, kLunge))
            OnAnimationComplete(kLunge);
        return;
    }
    if (AttackAnimation.empty() || !SkeletonAnimation)
        return;
    SetActive(Vomit, true);
    Attacking = true;
    SetSpeed(StationarySpeed);
    _inOriginalSpeed = false;
    PlayAt(VomitAttackSound, GetTransform().Position());
    if (!PlayOnce(AttackAnimation, kVomit))
        OnAnimationComplete(kVomit);
}

void VomitZombie::OnAnimationComplete(int kind)
{
    if (kind == kLunge)
    {
        _isRunningAttack = false;
        _isRunningAttackDamageDone = true;
    }
    else if (kind == kVomit)
    {
        SetActive(Vomit, false);
    }
    else
    {
        Zombie::OnAnimationComplete(kind);
        // Other kinds are the base's to finish, so they skip the shared reset below.
        return;
    }
    Attacking = false;
    PlayDefault();
    SetSpeed(_originalSpeed);
    _inOriginalSpeed = true;
}

void VomitZombie::FixedUpdate()
{
    Zombie::FixedUpdate();
    const Vec3 body = BodyCentre();
    // A jump of more than a stride is a placement (a pool handing the copy out), not a run.
    constexpr float kStride = 2.0f;
    const Vec3 from =
        _hasLastBodyCentre && glm::distance(_lastBodyCentre, body) <= kStride ? _lastBodyCentre : body;
    // Recorded on steps without a lunge too, so a lunge's first step already has a recent start
    // point.
    _lastBodyCentre = body;
    _hasLastBodyCentre = true;
    if (!_isRunningAttack || _isRunningAttackDamageDone || !GetGameObject().ActiveInHierarchy())
        return;
    Player* hero = HeroPlayer();
    if (!hero)
        return;
    if (DistanceToSegment(hero->GetTransform().Position(), from, body) < 0.5f)
    {
        // Marked before the hit, so later steps of the same lunge do not strike again.
        _isRunningAttackDamageDone = true;
        hero->Hit(SpecialAttackDamage, &GetGameObject(), &DamageSource::GreenZombie(), Vec3(0.0f), false);
    }
}

void VomitZombie::VomitAttack()
{
    if (Player* hero = HeroPlayer())
        hero->Hit(AttackDamage(), &GetGameObject(), &DamageSource::GreenZombie(), Vec3(0.0f), true);
}

void VomitZombie::Die()
{
    Zombie::Die();
    SetActive(Vomit, false);
    // Die may have switched us off already (no death animation): then there is nothing to show.
    if (!GetGameObject().ActiveInHierarchy())
        return;
    if (GetEngine().GetRandom().Value() < 0.5f)
    {
        SetActive(ExplosionPS, true);
        StartRoutine(HideAfterSeconds(0.4f));
    }
    else
    {
        SetActive(BloodSplat, true);
    }
}

Routine VomitZombie::HideAfterSeconds(float time)
{
    co_await WaitForSeconds(time);
    SetActive(SkeletonObject, false);
}

void VomitZombie::OnEnemyDie()
{
    if (GameManager* game = GameManager::Registered())
        game->GreenZombieKilled();
}
} // namespace gm
