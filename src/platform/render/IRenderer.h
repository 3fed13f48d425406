#pragma once

#include "platform/Math.h"
#include "platform/render/Color.h"
#include "platform/render/IGlyphSource.h"
#include "platform/render/MaterialEffects.h"
#include "platform/render/Rect.h"
#include "platform/render/Vertex.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace gm
{
class Texture;
struct Sprite;

// A rotated, tinted quad cut from a texture, placed by its pivot.
struct SpriteDraw
{
    const Texture* texture = nullptr; // null: a flat quad of `tint`
    Vec2 uvMin{0.0f}, uvMax{1.0f};
    Vec2 position{0.0f};   // where the pivot lands, in pixels
    Vec2 size{0.0f};       // in pixels
    Vec2 pivot{0.5f};      // normalised, (0, 0) lower-left
    float rotation = 0.0f; // radians, counter-clockwise
    bool flipX = false, flipY = false;
    Color tint;
    MaterialEffects effects;

    static SpriteDraw From(const Sprite& sprite, Vec2 position, Vec2 size, float rotation, const Color& tint);
};

// How an image is partly shown (a gauge): by width, by height, or as a clock hand sweeping round.
enum class FillMethod
{
    None,
    Horizontal,
    Vertical,
    Radial360,
};

// Where a fill grows from. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct ImageDraw
{
    Rect rect;
    const Texture* texture = nullptr; // null: flat colour
    Vec2 uvMin{0.0f}, uvMax{1.0f};
    Color tint;
    FillMethod fill = FillMethod::None;
    float amount = 1.0f; // 0..1
    int origin = 0;
    bool clockwise = true;
    // Nine-slice: margins of the texture (pixels: left, bottom, right, top) kept unstretched,
    // drawn at `borderScale` target pixels per texture pixel. Ignored while filling.
    glm::vec4 border{0.0f};
    float borderScale = 1.0f;
    Vec2 textureSize{0.0f};
};

struct TextStyle
{
    float size = 32.0f; // pixels
    bool bold = false;
    Color color;
};

// What draws a frame: the SDL GPU renderer in a window, the software renderer offscreen.
// Coordinates are target pixels, origin at the lower-left corner, y up.
class IRenderer
{
public:
    virtual ~IRenderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void BeginFrame(const Color& clear) = 0;
    virtual void EndFrame() = 0;

    // Nothing is drawn outside `clip` (whole pixels); null lifts the clip.
    virtual void SetClip(const Rect* clip) = 0;

    virtual void DrawSprite(const SpriteDraw& sprite) = 0;
    // A band of `width` pixels from a to b, its colour running from ca to cb.
    virtual void DrawLine(Vec2 a, Vec2 b, float width, const Color& ca, const Color& cb) = 0;
    virtual void FillRect(const Rect& rect, const Color& color) = 0;
    virtual void DrawImage(const ImageDraw& image) = 0;
    // One line of UTF-8 from the pen position on the baseline; returns its advance.
    virtual float DrawText(Vec2 baselineLeft, std::string_view utf8, const TextStyle& style) = 0;
    virtual float MeasureText(std::string_view utf8, const TextStyle& style) = 0;
    virtual FontMetrics GetFontMetrics(float size, bool bold) = 0;
    // Raw triangles (indices into `vertices`, three per triangle).
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const uint32_t> indices, const MaterialEffects& effects = {}) = 0;

    // Draw calls submitted since BeginFrame (for the debug overlay).
    virtual int DrawCallCount() const = 0;
};
} // namespace gm
