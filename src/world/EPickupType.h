#pragma once

#include <cstdint>

namespace gm
{
// What a pickup is, for configuration and tallies; the behaviour comes from its class.
enum class EPickupType : int32_t
{
    Weapon = 0,
    Health = 1,
    AntiVirus = 2,
    Coin = 3,
};

// "Weapon", "Health", "AntiVirus", "Coin".
const char* ToString(EPickupType type);
} // namespace gm
