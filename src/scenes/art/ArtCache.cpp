#include "scenes/art/ArtCache.h"

#include "platform/render/Texture.h"

namespace gm::art
{
Sprite PaintedSprite(std::string_view name, int width, int height, float pixelsPerUnit, Vec2 pivot,
                     const std::function<void(ImagePainter&, int w, int h)>& paint)
{
    const std::string key = "art/" + std::string(name);
    const Texture* texture = Textures::Find(key);
    if (!texture)
    {
        Image image(width, height, 0);
        ImagePainter painter(image);
        paint(painter, width, height);
        texture = &Textures::Add(key, std::move(image));
    }
    return Sprite::Whole(*texture, pixelsPerUnit, pivot);
}
} // namespace gm::art
