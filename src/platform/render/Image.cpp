/*
 * Allocates a pixel buffer of one colour, taking negative sizes as zero.
 */
#include "platform/render/Image.h"

namespace gm
{
Image::Image(int w, int h, uint32_t fill)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill)
{
}
} // namespace gm
