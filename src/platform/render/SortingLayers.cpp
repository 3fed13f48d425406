/*
 * Converts between layer names and layer numbers through one table, where a name's index is its
 * number, so the table's order must match the header's constants.
 */
#include "platform/render/SortingLayers.h"

#include <array>

namespace gm::SortingLayers
{
namespace
{
constexpr std::array<std::string_view, 7> kNames = {"Sky",     "Background", "Midground", "Ground",
                                                    "Default", "Foreground", "Effects"};
}

int FromName(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::string_view Name(int layer)
{
    // A number outside the table gives an empty view.
    return layer >= 0 && static_cast<std::size_t>(layer) < kNames.size()
               ? kNames[static_cast<std::size_t>(layer)]
               : std::string_view{};
}
} // namespace gm::SortingLayers
