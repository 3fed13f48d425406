#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace gm
{
// What hurt the hero. The nine fixed instances are made once, in a fixed order, the first
// time any of them or the registry is reached; callers compare them by address and by id.
class DamageSource
{
public:
    enum class Type : int32_t
    {
        None = 0,
        GreenZombie = 1,
        BlueZombie = 2,
        SecurityDrone = 3,
        MiniBoss = 4,
        Rocket = 5,
        SecurityLaser = 6,
        Infection = 7,
        Barricade = 8,
    };

    std::string Id;
    std::string Name;
    Type DamageType = Type::None;

    // Registers the new instance under `id`, replacing an earlier one with the same id.
    DamageSource(std::string id, std::string name, Type type);

    // The registered instance, or nullptr for an id never registered.
    static const DamageSource* GetDamageSourceByKey(std::string_view id);
    static const std::map<std::string, const DamageSource*, std::less<>>& DamageSourceByKey();

    static const DamageSource& None();
    static const DamageSource& GreenZombie();
    static const DamageSource& BlueZombie();
    static const DamageSource& SecurityDrone();
    static const DamageSource& MiniBoss();
    static const DamageSource& Rocket();
    static const DamageSource& SecurityLaser();
    static const DamageSource& Infection();
    static const DamageSource& Barricade();

private:
    static std::map<std::string, const DamageSource*, std::less<>>& Registry();
};
} // namespace gm
