/*
 * Maps a pickup type to a fixed name; a value outside the enumeration falls through to "Unknown".
 */
#include "world/EPickupType.h"

namespace gm
{
const char* ToString(EPickupType type)
{
    switch (type)
    {
    case EPickupType::Weapon:
        return "Weapon";
    case EPickupType::Health:
        return "Health";
    case EPickupType::AntiVirus:
        return "AntiVirus";
    case EPickupType::Coin:
        return "Coin";
    }
    return "Unknown";
}
} // namespace gm
