/*
 * Keeps lost health and deaths in two arrays with one slot per damage kind. Writers get the slot
 * from a source through Index, readers from a type.
 */
#include "run/DamageTaken.h"

namespace gm
{
std::size_t DamageTaken::Index(const DamageSource* source)
{
    // The unsigned cast turns a negative type into a huge index, so one comparison covers both
    // ends.
    const auto index = static_cast<std::size_t>(source ? source->DamageType : DamageSource::Type::None);
    return index < kKinds ? index : 0;
}

void DamageTaken::Record(const DamageSource* source, float amount)
{
    _amounts[Index(source)] += amount;
}

void DamageTaken::RecordDeath(const DamageSource* killer)
{
    ++_deaths[Index(killer)];
}

int DamageTaken::DeathsBy(DamageSource::Type type) const
{
    const auto index = static_cast<std::size_t>(type);
    return index < kKinds ? _deaths[index] : 0;
}

float DamageTaken::By(DamageSource::Type type) const
{
    const auto index = static_cast<std::size_t>(type);
    // Here an unknown type reads as 0 and does not fall back to None's amount.
    return index < kKinds ? _amounts[index] : 0.0f;
}

float DamageTaken::Total() const
{
    float total = 0.0f;
    for (float a : _amounts)
        total += a;
    return total;
}
} // namespace gm
