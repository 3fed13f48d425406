/*
 * Passes particle contacts with objects tagged Player to AttackSource as VomitAttack calls,
 * provided that source implements IVomitAttack.
 */
#include "enemies/ZombieVomit.h"

#include "enemies/Enemy.h"
#include "enemies/IVomitAttack.h"
#include "platform/core/GameObject.h"

namespace gm
{
void ZombieVomit::DoAttack()
{
    if (auto* owner = dynamic_cast<IVomitAttack*>(AttackSource.Get()))
        owner->VomitAttack();
}

void ZombieVomit::OnParticleCollision(GameObject& other)
{
    if (other.CompareTag("Player"))
        DoAttack();
}
} // namespace gm
