/*
 * Indexes the nested catalogue once, in Awake: a flat list in catalogue order for access by
 * number, and a map for lookup by name and tier. Both hold pointers into the Weapons vectors, so
 * growing or reordering those later would break them.
 */
#include "weapons/WeaponManager.h"

#include "platform/Log.h"
#include "platform/format/NetFormat.h"

#include <algorithm>

namespace gm
{
std::string WeaponManager::Key(const std::string& name, int tier)
{
    return NetFormat::Format("{0}_T{1}", name, tier);
}

void WeaponManager::Awake()
{
    // Entries point into `Weapons`, which is not changed after this.
    _weapons.clear();
    _weaponDictionary.clear();
    for (WeaponCategory& category : Weapons)
        for (Weapon& weapon : category.Weapons)
        {
            _weapons.push_back(&weapon);
            // For a repeated name and tier the later entry wins here, while the list keeps both.
            _weaponDictionary[Key(weapon.WeaponName, weapon.WeaponTier)] = &weapon;
        }
    if (_weapons.empty())
        log::Error("The weapon catalogue is empty: every weapon lookup will fail");
}

Weapon* WeaponManager::DefaultWeapon()
{
    return GetWeaponByNameAndTier(DefaultWeaponName, DefaultWeaponTier);
}

Weapon* WeaponManager::GetWeaponByNameAndTier(const std::string& wName, int wTier)
{
    auto it = _weaponDictionary.find(Key(wName, wTier));
    return it != _weaponDictionary.end() ? it->second : GetWeaponByIndex(0);
}

Weapon* WeaponManager::GetWeaponByIndex(int index)
{
    // Must come before the clamp, whose upper bound would be -1, below its lower one.
    if (_weapons.empty())
        return nullptr;
    return _weapons[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_weapons.size()) - 1))];
}
} // namespace gm
