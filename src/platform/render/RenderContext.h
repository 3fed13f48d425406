#pragma once

#include "platform/Math.h"
#include "platform/render/Rect.h"

namespace gm
{
class Camera;
class IRenderer;

// What a renderer component draws with: the target, the camera and the view rectangle
// (the letterboxed game area in target pixels).
struct RenderContext
{
    IRenderer& renderer;
    const Camera& camera;
    Rect view;
    float pixelsPerUnit = 1.0f;
    Vec3 eye{0.0f}; // the camera position

    Vec2 WorldToPixel(const Vec3& world) const
    {
        const Vec2 c = view.Center();
        return {c.x + (world.x - eye.x) * pixelsPerUnit, c.y + (world.y - eye.y) * pixelsPerUnit};
    }
};
} // namespace gm
