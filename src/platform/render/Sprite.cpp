/*
 * Makes a sprite covering a full texture by leaving the uv range at its 0-to-1 default and
 * recording the texture's pixel size.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

namespace gm
{
Sprite Sprite::Whole(const Texture& texture, float pixelsPerUnit, Vec2 pivot)
{
    Sprite s;
    s.texture = &texture;
    s.sizePixels = {static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}
} // namespace gm
