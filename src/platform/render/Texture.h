#pragma once

#include "platform/render/Image.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace gm
{
// Pixels a renderer can draw from. Procedural art declares its textures at start-up with their
// size and a painting, and they are painted the first time they are drawn (or ahead of that by
// the asset baker), then never change; glyph atlases grow, and bump the version so GPU copies
// are refreshed.
class Texture
{
public:
    using Painting = std::function<Image()>;

    Texture(std::string name, Image image);
    // `paint` must return a `width` × `height` picture.
    Texture(std::string name, int width, int height, Painting paint);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    int Width() const { return Painted() ? _image.width : _width; }
    int Height() const { return Painted() ? _image.height : _height; }
    // Paints it first if it is not painted yet; safe from any thread.
    const Image& Pixels() const;
    bool Painted() const { return _painted.load(std::memory_order_acquire); }
    // Changes must be followed by MarkChanged(). Main thread only.
    Image& MutablePixels();
    void MarkChanged() { ++_version; }
    uint32_t Version() const { return _version; }

private:
    uint32_t _id;
    uint32_t _version = 0;
    std::string _name;
    int _width = 0, _height = 0;
    mutable std::mutex _painting;
    mutable std::atomic<bool> _painted{false};
    mutable Painting _paint;
    mutable Image _image;
};

// Process-wide home of the textures: they are made once and live until the program ends,
// so sprites and renderers can hold plain pointers to them.
namespace Textures
{
// Adds a texture under `name`; a name already taken is replaced by the new pixels.
Texture& Add(std::string name, Image image);
// Declares a texture under a name not yet taken, painted when first drawn; the asset baker
// paints it ahead of that when one runs.
Texture& AddPainted(std::string name, int width, int height, Texture::Painting paint);
const Texture* Find(std::string_view name);
// A texture of one white pixel: what flat-coloured shapes sample.
const Texture& White();
} // namespace Textures
} // namespace gm
