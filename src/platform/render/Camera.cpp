/*
 * Converts between world positions and pixels for an orthographic camera, and finds the main
 * camera. The screen and viewport methods all go through one pair of mappings, which scale offsets
 * from the eye around the view's centre. Depth is carried separately as distance along z and does
 * not affect x or y.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace gm
{
Rect Camera::PixelRect() const
{
    const Input& in = GetEngine().GetInput();
    return PixelRectFor({static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())});
}

float Camera::PixelsPerUnit(const Rect& view) const
{
    const float size = std::max(OrthographicSize, 1e-4f);
    // The view is twice the size high: 1080 pixels at size 9 give 1080 / 18 = 60 pixels per unit.
    // The floor on the size keeps this from dividing by zero.
    return view.height / (2.0f * size);
}

Vec2 Camera::WorldToPixel(const Vec3& world, const Rect& view) const
{
    const Vec3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit(view);
    const Vec2 c = view.Center();
    return {c.x + (world.x - eye.x) * ppu, c.y + (world.y - eye.y) * ppu};
}

Vec3 Camera::PixelToWorld(Vec2 pixel, const Rect& view, float depth) const
{
    const Vec3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit(view);
    const Vec2 c = view.Center();
    return {eye.x + (pixel.x - c.x) / ppu, eye.y + (pixel.y - c.y) / ppu, eye.z + depth};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const
{
    const Vec2 p = WorldToPixel(world, PixelRect());
    return {p.x, p.y, world.z - GetTransform().Position().z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const
{
    return PixelToWorld({screen.x, screen.y}, PixelRect(), screen.z);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const
{
    const Rect view = PixelRect();
    const Vec2 p = WorldToPixel(world, view);
    // Subtracting the view's corner removes the letterbox offset; the minimum of 1 avoids dividing
    // by zero when the view is empty.
    return {(p.x - view.x) / std::max(view.width, 1.0f), (p.y - view.y) / std::max(view.height, 1.0f),
            world.z - GetTransform().Position().z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const
{
    const Rect view = PixelRect();
    return PixelToWorld({view.x + v.x * view.width, view.y + v.y * view.height}, view, v.z);
}

Bounds Camera::ViewBounds() const
{
    const Vec3 eye = GetTransform().Position();
    const float h = std::max(OrthographicSize, 1e-4f);
    // These are half sizes: size 9 reaches 9 units up and 16 sideways.
    return {Vec3(eye.x, eye.y, 0.0f), Vec3(h * kAspect, h, 1e9f)};
}

Camera* Camera::Main()
{
    Engine* engine = Engine::Active();
    return engine ? MainOf(*engine) : nullptr;
}

Camera* Camera::MainOf(Engine& engine)
{
    // One tagged object is looked up per scene. If its camera is absent or disabled, the search
    // moves on to the persistent scene.
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
        if (GameObject* o = scene->FindWithTag("MainCamera"))
            if (Camera* cam = o->GetComponent<Camera>(); cam && cam->IsActiveAndEnabled())
                return cam;
    return nullptr;
}
} // namespace gm
