#pragma once

#include "platform/render/IRenderer.h"
#include "platform/render/Vertex.h"

#include <cstdint>
#include <vector>

namespace gm
{
// A reusable triangle list. Builders append to it; Clear keeps the capacity, so a mesh
// rebuilt every frame stops allocating once it has grown to its working size.
struct Mesh
{
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }

    // Four corners in order round the quad (lower-left, lower-right, upper-right, upper-left).
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void AddSprite(const SpriteDraw& sprite);
    void AddLine(Vec2 a, Vec2 b, float width, const Color& ca, const Color& cb);
    void AddRect(const Rect& rect, const Color& color, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
    // The visible part of a (possibly filled or nine-sliced) image.
    void AddImage(const ImageDraw& image);
    void AddSliced(const ImageDraw& image);
};
} // namespace gm
