#include "enemies/VomitZombie.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"

namespace gm
{
namespace
{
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
        _inOriginalSpeed = true;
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
    if (!_isRunningAttack || _isRunningAttackDamageDone || !GetGameObject().ActiveInHierarchy())
        return;
    Player* hero = HeroPlayer();
    if (!hero)
        return;
    if (glm::distance(GetTransform().Position(), hero->GetTransform().Position()) < 0.5f)
    {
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
