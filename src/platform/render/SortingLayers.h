#pragma once

#include <string_view>

namespace gm
{
// Sorting layers, drawn in increasing order; within a layer the sorting order decides,
// then distance from the camera (farther first), then creation order.
namespace SortingLayers
{
constexpr int kSky = 0;
constexpr int kBackground = 1; // the far city
constexpr int kMidground = 2;  // the near city, street props
constexpr int kGround = 3;
constexpr int kDefault = 4; // characters, enemies, pickups
constexpr int kForeground = 5;
constexpr int kEffects = 6; // bullets, beams, explosions

// -1 for a name that is not a layer.
int FromName(std::string_view name);
std::string_view Name(int layer);
} // namespace SortingLayers
} // namespace gm
