/*
 * Groups weapon entries under a name and holds them by value, so WeaponManager's pointers lead
 * into this vector.
 */
#pragma once

#include "weapons/Weapon.h"

#include <string>
#include <vector>

namespace gm
{
struct WeaponCategory
{
    std::string CategoryName;
    std::vector<Weapon> Weapons;
};
} // namespace gm
