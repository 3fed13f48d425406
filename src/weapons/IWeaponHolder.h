#pragma once

#include <string>

namespace gm
{
// What a weapon needs of the hero holding it: a way to hand the hero another weapon (the
// coin gun, when the saved coins run out, swaps itself for the default weapon).
class IWeaponHolder
{
public:
    virtual ~IWeaponHolder() = default;
    // A weapon taken up: the one already held goes up a tier (see Player).
    virtual void ChangeWeapon(const std::string& weaponName, int forceTier) = 0;
    // A weapon given back as it was (a revive): exactly that tier, whatever is held now.
    virtual void RestoreWeapon(const std::string& weaponName, int tier) { ChangeWeapon(weaponName, tier); }
};
} // namespace gm
