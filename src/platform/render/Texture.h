#pragma once

#include "platform/render/Image.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gm
{
// Pixels a renderer can draw from. Procedural art makes its textures once at start-up and
// never changes them; glyph atlases grow, and bump the version so GPU copies are refreshed.
class Texture
{
public:
    Texture(std::string name, Image image);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    int Width() const { return _image.width; }
    int Height() const { return _image.height; }
    const Image& Pixels() const { return _image; }
    // Changes must be followed by MarkChanged().
    Image& MutablePixels() { return _image; }
    void MarkChanged() { ++_version; }
    uint32_t Version() const { return _version; }

private:
    uint32_t _id;
    uint32_t _version = 0;
    std::string _name;
    Image _image;
};

// Process-wide home of the textures: they are made once and live until the program ends,
// so sprites and renderers can hold plain pointers to them.
namespace Textures
{
// Adds a texture under `name`; a name already taken is replaced by the new pixels.
Texture& Add(std::string name, Image image);
const Texture* Find(std::string_view name);
// A texture of one white pixel: what flat-coloured shapes sample.
const Texture& White();
} // namespace Textures
} // namespace gm
