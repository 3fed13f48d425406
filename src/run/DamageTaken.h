#pragma once

#include "platform/core/Singleton.h"
#include "run/DamageSource.h"

#include <array>

namespace gm
{
// The health the heroes of this game scene lost, by what took it (a hit that an invincible or
// dying hero ignores takes nothing), and their deaths by what killed them (none: they left the
// world's bounds). For the run's report; nothing in the game reads it.
class DamageTaken : public SceneSingleton<DamageTaken>
{
public:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(DamageSource::Type::Barricade) + 1;

    // Unknown or missing sources count as None.
    void Record(const DamageSource* source, float amount);
    float By(DamageSource::Type type) const;
    float Total() const;
    void RecordDeath(const DamageSource* killer);
    int DeathsBy(DamageSource::Type type) const;

private:
    static std::size_t Index(const DamageSource* source);

    std::array<float, kKinds> _amounts{};
    std::array<int, kKinds> _deaths{};
};
} // namespace gm
