#pragma once

#include <string_view>
#include <vector>

namespace gm
{
class Scene;
class WeaponManager;
struct WeaponCategory;

// The game's weapons, each in tiers 1 to 3:
//   "Pistol"  the hero's starting gun; higher tiers fire bursts of two, then three;
//   "Minigun" a burst rifle: bursts of 4, 6, then 10 quick rounds;
//   "Shotgun" a fan of 3, 5, then 7 pellets;
//   "Laser"   a beam whose damage and width grow with the tier;
//   "SCG"     the coin gun: heavy rounds, one to three abreast, paid for in saved coins.
// Every entry has its own synthesised fire sounds and the hero skin of the same name.
namespace WeaponCatalogue
{
inline constexpr std::string_view kDefaultWeapon = "Pistol";
inline constexpr std::string_view kCoinGun = "SCG";

// A fresh copy of the catalogue for one scene's manager. The bullet and beam templates and
// the sounds it points at are made once and live for the whole program.
std::vector<WeaponCategory> Categories();

// The names of the catalogue's weapons, in its order.
std::vector<std::string_view> Names();

// For developer runs (--start-weapon): every scene made afterwards starts its hero with this
// weapon at tier 1 instead of the pistol; it is also what a gun out of coins falls back to.
void SetStartWeapon(std::string_view name);
} // namespace WeaponCatalogue

// Adds the scene's "WeaponManager" holding the catalogue, with the pistol at tier 1 as the
// weapon the hero starts with.
WeaponManager& AddWeaponManager(Scene& scene);
} // namespace gm
