#pragma once

#include <cstdint>
#include <string_view>

namespace gm
{
// The named layers of the game. A layer is an index 0..31; masks are bit sets of them.
namespace Layers
{
constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
constexpr int kUI = 5;
constexpr int kGround = 8;
constexpr int kEnemies = 9;
constexpr int kBarricades = 10;
constexpr int kBullets = 11;
constexpr int kNoCollisions = 12;
constexpr int kPlayer = 13;
constexpr int kCount = 32;

// -1 for a name that is not a layer.
int NameToLayer(std::string_view name);
std::string_view LayerToName(int layer);
constexpr uint32_t Mask(int layer)
{
    return layer >= 0 && layer < kCount ? (1u << layer) : 0u;
}
constexpr uint32_t kAll = 0xFFFFFFFFu;
} // namespace Layers
} // namespace gm
