#pragma once

#include "platform/render/Color.h"

#include <cstdint>
#include <vector>

namespace gm
{
// A CPU picture: straight-alpha RGBA, 8 bits a channel, rows from the top down.
// Each pixel is one 32-bit word packed as Color::ToRgba8 (bytes R, G, B, A in memory).
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int w, int h, uint32_t fill = 0);

    bool Empty() const { return width <= 0 || height <= 0; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t At(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    uint32_t& At(int x, int y)
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    Color ColorAt(int x, int y) const { return Color::FromRgba8(At(x, y)); }
};
} // namespace gm
