/*
 * Looks a texture up by its prefixed name and declares it only when the name is new, leaving the
 * painting for later.
 */
#include "scenes/art/ArtCache.h"

#include "platform/render/Texture.h"

namespace gm::art
{
Sprite PaintedSprite(std::string_view name, int width, int height, float pixelsPerUnit, Vec2 pivot,
                     Painting paint)
{
    const std::string key = "art/" + std::string(name);
    const Texture* texture = Textures::Find(key);
    // A known name wins: the size and painting passed with it are then ignored, while
    // pixelsPerUnit and pivot still apply to each call.
    if (!texture)
        texture = &Textures::AddPainted(key, width, height,
                                        [width, height, paint = std::move(paint)]
                                        {
                                            Image image(width, height, 0);
                                            ImagePainter painter(image);
                                            paint(painter, width, height);
                                            return image;
                                        });
    return Sprite::Whole(*texture, pixelsPerUnit, pivot);
}
} // namespace gm::art
