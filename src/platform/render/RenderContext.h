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
    // Set when the picture falls between two game steps: how far from where the renderer's
    // object stands it is drawn (world units), the turn added to its rotation (radians), and
    // how many seconds of their motion free particles are drawn behind.
    bool between = false;
    Vec2 shift{0.0f};
    float turn = 0.0f;
    float lag = 0.0f;

    // Where a point that moves with the renderer's object is drawn.
    Vec3 Drawn(const Vec3& world) const
    {
        return between ? Vec3(world.x + shift.x, world.y + shift.y, world.z) : world;
    }
    // The rotation of the renderer's object as drawn.
    float Turned(float radians) const { return between ? radians + turn : radians; }
    // Where a free particle is drawn.
    Vec3 DrawnParticle(const Vec3& position, const Vec3& velocity) const
    {
        return between ? position - velocity * lag : position;
    }

    Vec2 WorldToPixel(const Vec3& world) const
    {
        const Vec2 c = view.Center();
        return {c.x + (world.x - eye.x) * pixelsPerUnit, c.y + (world.y - eye.y) * pixelsPerUnit};
    }
};
} // namespace gm
