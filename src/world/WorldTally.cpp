/*
 * Keeps running counts of spawns by name and pickups by kind, ignoring kinds outside the array.
 */
#include "world/WorldTally.h"

#include "world/EPickupType.h"

namespace gm
{
void WorldTally::CountSpawn(std::string_view templateName)
{
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = _spawned.find(templateName);
    if (it == _spawned.end())
        it = _spawned.emplace(std::string(templateName), 0).first;
    ++it->second;
}

void WorldTally::CountPickup(EPickupType type)
{
    // A negative value becomes a huge index, so the one bounds test covers both ends.
    const auto index = static_cast<std::size_t>(type);
    if (index < _pickups.size())
        ++_pickups[index];
}

int WorldTally::Pickups(EPickupType type) const
{
    const auto index = static_cast<std::size_t>(type);
    return index < _pickups.size() ? _pickups[index] : 0;
}
} // namespace gm
