#pragma once

#include "platform/Math.h"
#include "platform/render/Image.h"

#include <functional>
#include <initializer_list>
#include <span>

namespace gm
{
// Draws anti-aliased shapes into an image, for the art made in code. Coordinates are
// pixels with y down from the top (as the image is stored); every shape is drawn from its
// signed distance, so edges are smooth at any size. Colours are blended over what is there.
class ImagePainter
{
public:
    explicit ImagePainter(Image& target) : _image(target) {}

    void Clear(const Color& color);
    // Makes a rectangle fully transparent (cuts a hole in what was drawn).
    void EraseRect(float x, float y, float w, float h);
    void FillRect(float x, float y, float w, float h, const Color& color);
    void FillRoundedRect(float x, float y, float w, float h, float radius, const Color& color);
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float width, const Color& color);
    void FillCircle(float cx, float cy, float r, const Color& color);
    void StrokeCircle(float cx, float cy, float r, float width, const Color& color);
    void FillEllipse(float cx, float cy, float rx, float ry, const Color& color);
    // A convex or concave polygon (even-odd), points in order.
    void FillPolygon(std::span<const Vec2> points, const Color& color);
    void FillPolygon(std::initializer_list<Vec2> points, const Color& color)
    {
        FillPolygon(std::span<const Vec2>(points.begin(), points.size()), color);
    }
    // A band with round ends.
    void Line(Vec2 a, Vec2 b, float width, const Color& color);
    // A soft glow: `color` at the centre fading smoothly to nothing at radius `r`.
    void RadialGlow(float cx, float cy, float r, const Color& color);
    // A vertical gradient over a rectangle.
    void VerticalGradient(float x, float y, float w, float h, const Color& top, const Color& bottom);
    // Any shape by its signed distance (pixels, negative inside) over a box.
    void FillDistance(float x0, float y0, float x1, float y1, const std::function<float(Vec2)>& distance,
                      const Color& color);

    // Blends a colour into one pixel with coverage 0..1.
    void Blend(int x, int y, const Color& color, float coverage);

private:
    Image& _image;
};
} // namespace gm
