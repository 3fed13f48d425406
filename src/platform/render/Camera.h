#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Rect.h"

namespace gm
{
// The world camera: orthographic, looking down +z from its position, showing
// 2 × OrthographicSize world units from bottom to top. The game is always shown at 16:9:
// in a window of another shape the view is letterboxed, and screen points (pixels, origin
// lower-left, as Input reports them) are mapped through that letterboxed rectangle.
class Camera : public Component
{
public:
    static constexpr float kAspect = 16.0f / 9.0f;

    float OrthographicSize = 9.0f;
    Color BackgroundColor = Color::Hex(0x10131f);

    float Aspect() const { return kAspect; }
    // The letterboxed view in a screen of that size.
    static Rect PixelRectFor(Vec2 screenSize) { return Letterbox(screenSize.x, screenSize.y, kAspect); }
    // The view in the engine's current screen.
    Rect PixelRect() const;

    // Screen pixels with z = distance in front of the camera, as the engine's input sees them.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // (0, 0) lower-left of the view, (1, 1) upper-right.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;

    // The same mappings for an explicit view rectangle (a render target of any size).
    Vec2 WorldToPixel(const Vec3& world, const Rect& view) const;
    Vec3 PixelToWorld(Vec2 pixel, const Rect& view, float depth = 0.0f) const;
    float PixelsPerUnit(const Rect& view) const;
    // The world rectangle the camera shows (z spans everything).
    Bounds ViewBounds() const;

    // The active camera tagged "MainCamera" in the active scene, else in the persistent one.
    static Camera* Main();
    static Camera* MainOf(Engine& engine);
};
} // namespace gm
