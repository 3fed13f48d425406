#pragma once

#include "platform/core/Singleton.h"
#include "weapons/WeaponCategory.h"

#include <map>
#include <string>
#include <vector>

namespace gm
{
// The game scene's weapon catalogue: every weapon at every tier, looked up by name and tier
// ("{name}_T{tier}"), and the weapon the hero starts with. Built once when created.
class WeaponManager : public SceneSingleton<WeaponManager>
{
public:
    std::string DefaultWeaponName;
    int32_t DefaultWeaponTier = 1;
    std::vector<WeaponCategory> Weapons;

    void Awake() override;

    Weapon* DefaultWeapon();
    int WeaponCount() const { return static_cast<int>(_weapons.size()); }
    // The entry of that name and tier, else the first entry; nullptr for an empty catalogue.
    Weapon* GetWeaponByNameAndTier(const std::string& wName, int wTier);
    // Clamped to the catalogue; nullptr for an empty catalogue.
    Weapon* GetWeaponByIndex(int index);
    const std::vector<Weapon*>& GetAllWeapons() const { return _weapons; }

    static std::string Key(const std::string& name, int tier);

private:
    std::map<std::string, Weapon*, std::less<>> _weaponDictionary;
    std::vector<Weapon*> _weapons;
};
} // namespace gm
