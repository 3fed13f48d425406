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
    virtual void ChangeWeapon(const std::string& weaponName, int forceTier) = 0;
};
} // namespace gm
