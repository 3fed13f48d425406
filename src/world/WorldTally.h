#pragma once

#include "platform/core/Singleton.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace gm
{
enum class EPickupType : int32_t;

// What the level handed out in this scene: objects spawned by template name and pickups
// taken by kind. Read by the run report; counting is skipped when the scene has none.
class WorldTally : public SceneSingleton<WorldTally>
{
public:
    // Only the first spawn of a template allocates (its entry).
    void CountSpawn(std::string_view templateName);
    void CountPickup(EPickupType type);

    const std::map<std::string, int, std::less<>>& Spawned() const { return _spawned; }
    int Pickups(EPickupType type) const;

private:
    std::map<std::string, int, std::less<>> _spawned;
    std::array<int, 4> _pickups{};
};
} // namespace gm
