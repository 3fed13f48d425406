/*
 * Holds the fixed damage sources and a registry that finds them by id. The accessors and the
 * lookups go through All, whose first call builds the whole set; each constructor enters its
 * instance in the registry. Both live in function-local statics, so they are ready whenever
 * another static's initialiser asks for them.
 */
#include "run/DamageSource.h"

namespace gm
{
namespace
{
// The nine instances, built together so that touching any one of them makes them all,
// after the registry they go into.
struct Predefined
{
    DamageSource none{"none", "INVALID", DamageSource::Type::None};
    DamageSource greenZombie{"green_zombie", "Vom Zom", DamageSource::Type::GreenZombie};
    DamageSource blueZombie{"blue_zombie", "Bonehead Zom", DamageSource::Type::BlueZombie};
    DamageSource securityDrone{"security_drone", "Security Drone", DamageSource::Type::SecurityDrone};
    DamageSource miniBoss{"mini_boss", "Mini Boss", DamageSource::Type::MiniBoss};
    DamageSource rocket{"rocket", "Rocket", DamageSource::Type::Rocket};
    DamageSource securityLaser{"security_laser", "Security Laser", DamageSource::Type::SecurityLaser};
    DamageSource infection{"infection", "Infection", DamageSource::Type::Infection};
    DamageSource barricade{"barricade", "Barricade", DamageSource::Type::Barricade};
};

const Predefined& All()
{
    static const Predefined all;
    return all;
}
} // namespace

DamageSource::DamageSource(std::string id, std::string name, Type type)
    : Id(std::move(id)), Name(std::move(name)), DamageType(type)
{
    // Goes through Registry and not DamageSourceByKey, which would enter All again while its
    // static is still being built. The key is the member, as the parameter has been moved from.
    // The map keeps a bare address and no destructor removes it, so a registered instance must
    // outlive its lookups; copies are not registered.
    Registry()[Id] = this;
}

std::map<std::string, const DamageSource*, std::less<>>& DamageSource::Registry()
{
    static std::map<std::string, const DamageSource*, std::less<>> registry;
    return registry;
}

const std::map<std::string, const DamageSource*, std::less<>>& DamageSource::DamageSourceByKey()
{
    // Called for its effect: without it, a lookup made before the first accessor would find an
    // empty map.
    All();
    return Registry();
}

const DamageSource* DamageSource::GetDamageSourceByKey(std::string_view id)
{
    const auto& registry = DamageSourceByKey();
    // std::less<> lets the map compare a string_view directly, with no temporary string.
    auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second;
}

const DamageSource& DamageSource::None()
{
    return All().none;
}
const DamageSource& DamageSource::GreenZombie()
{
    return All().greenZombie;
}
const DamageSource& DamageSource::BlueZombie()
{
    return All().blueZombie;
}
const DamageSource& DamageSource::SecurityDrone()
{
    return All().securityDrone;
}
const DamageSource& DamageSource::MiniBoss()
{
    return All().miniBoss;
}
const DamageSource& DamageSource::Rocket()
{
    return All().rocket;
}
const DamageSource& DamageSource::SecurityLaser()
{
    return All().securityLaser;
}
const DamageSource& DamageSource::Infection()
{
    return All().infection;
}
const DamageSource& DamageSource::Barricade()
{
    return All().barricade;
}
} // namespace gm
