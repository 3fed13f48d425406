#pragma once

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <string>

namespace gm
{
// One entry of the store catalogue: a boost (the revive among them) or a weapon.
struct StoreItem
{
    enum class ItemType
    {
        Boost = 0,
        Weapon = 1,
    };
    enum class BoostType
    {
        None = 0,
        Speed = 1,
        Armor = 2,
        Health = 3,
        Time = 4,
        Revive = 5,
    };

    std::string Name;
    // Speed and armour boosts hand it to the hero.
    int32_t Tier = 1;
    // Key in the catalogue index and in the save's inventory.
    std::string UniqueId;
    ItemType Type = ItemType::Boost;
    BoostType Boost = BoostType::None;
    // Strength of the boost; what it means depends on Boost.
    float BoostEffect = 0.0f;
    Sprite Icon;
    Color IconColor = Color::White();
    std::string Description;
    // In coins.
    int32_t Price = 0;
    Color FlareColor = Color::White();
    Color BgGlowColor = Color::White();
    // The entry shows the turbo decoration instead of the shine.
    bool UseTurboAnimator = false;
    // May be offered as a daily reward.
    bool AvailableAsReward = false;
    // Position in the store lists, ascending.
    int32_t Order = 0;
};
} // namespace gm
