/*
 * Translates the template's Source into a DamageSource; values other than SecurityDrone give
 * MiniBoss.
 */
#include "weapons/BulletDamageSource.h"

#include "run/DamageSource.h"

namespace gm
{
const DamageSource& BulletDamageSource::GetSource() const
{
    return Source == BulletSource::SecurityDrone ? DamageSource::SecurityDrone() : DamageSource::MiniBoss();
}
} // namespace gm
