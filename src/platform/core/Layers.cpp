/*
 * Translates between layer indices and names by scanning one small table in both directions.
 */
#include "platform/core/Layers.h"

#include <array>
#include <utility>

namespace gm::Layers
{
namespace
{
constexpr std::array<std::pair<int, std::string_view>, 9> kNames{{
    {kDefault, "Default"},
    {kIgnoreRaycast, "Ignore Raycast"},
    {kUI, "UI"},
    {kGround, "Ground"},
    {kEnemies, "Enemies"},
    {kBarricades, "Barricades"},
    {kBullets, "Bullets"},
    {kNoCollisions, "NoCollisions"},
    {kPlayer, "Player"},
}};
}

int NameToLayer(std::string_view name)
{
    for (const auto& [layer, n] : kNames)
        if (n == name)
            return layer;
    // Mask turns this -1 into 0, so an unknown name selects no layer.
    return -1;
}

std::string_view LayerToName(int layer)
{
    for (const auto& [l, n] : kNames)
        if (l == layer)
            return n;
    // Unnamed indices, such as 1, give an empty view.
    return {};
}
} // namespace gm::Layers
