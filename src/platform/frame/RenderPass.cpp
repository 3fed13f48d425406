/*
 * Draws an engine's frame in layers, all through one private drawing routine that takes either the
 * objects as they stand or a blend between two steps. For blended pictures, poses must be caught
 * at each step first; a running catch number then tells which camera and renderer poses are fresh.
 * The camera is looked up again for each catch and picture, and the lists of visible renderers and
 * canvases are rebuilt each time in storage that is kept.
 */
#include "platform/frame/RenderPass.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
// The lists of renderers and canvases are shared by all engines, so each entry is checked for its
// engine as well as for being alive and enabled.
bool Belongs(const Component& c, const Engine& engine)
{
    return c.IsActiveAndEnabled() && !c.IsDestroyPending() && &c.GetEngine() == &engine;
}

Vec2 Flat(const Vec3& v)
{
    return {v.x, v.y};
}

// Turn about z in radians, from where the object's right axis points in the xy plane: a right axis
// of (0, 1) gives pi/2.
float ZTurn(const Transform& t)
{
    const Vec3 right = t.Right();
    return std::atan2(right.y, right.x);
}
} // namespace

Camera* RenderPass::ResolveCamera(Engine& engine)
{
    Camera* cam = _camera.Get();
    // The remembered camera serves until it is gone, disabled, in another engine or no longer
    // tagged; only then is the engine asked for its main camera again.
    if (!cam || !cam->IsActiveAndEnabled() || &cam->GetEngine() != &engine ||
        !cam->GetGameObject().CompareTag("MainCamera"))
    {
        cam = Camera::MainOf(engine);
        _camera.Reset(cam);
    }
    return cam;
}

void RenderPass::Render(Engine& engine, IRenderer& renderer)
{
    Draw(engine, renderer, nullptr, engine.GetTime().UnscaledDeltaTime());
}

void RenderPass::CatchStep(Engine& engine)
{
    ++_catches;
    Camera* cam = ResolveCamera(engine);
    // Another camera starts from an empty pose, so the view is not blended from the old camera's
    // place to the new one's.
    if (cam != _caughtCamera.Get())
        _cameraPose = {};
    _caughtCamera.Reset(cam);
    if (cam)
        _cameraPose.Catch(_catches, cam->EnableCount(), Flat(cam->GetTransform().Position()), 0.0f);
    // Each pose is stamped with the catch number. A renderer that does not belong now keeps an
    // older number, which is how Draw later knows to leave it out.
    for (Renderer* r : Renderer::All())
        if (Belongs(*r, engine))
        {
            const Transform& t = r->GetTransform();
            r->Pose().Catch(_catches, r->EnableCount(), Flat(t.Position()), ZTurn(t));
        }
}

bool RenderPass::RenderBetween(Engine& engine, IRenderer& renderer, float alpha, float seconds)
{
    Camera* cam = ResolveCamera(engine);
    // All refusals come before BeginFrame, so the caller can still draw the frame another way
    // after a false.
    if (!cam || cam != _caughtCamera.Get() || _cameraPose.caught != _catches)
        return false;
    Between between;
    between.alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Time still missing to the last step: with alpha 0.25 and a step of 0.02 s, the lag is 0.75 *
    // 0.02 = 0.015 s.
    between.lag = (1.0f - between.alpha) * engine.GetTime().FrameDeltaTime();
    Draw(engine, renderer, &between, seconds);
    return true;
}

void RenderPass::Draw(Engine& engine, IRenderer& renderer, const Between* between, float seconds)
{
    renderer.BeginFrame(Color::Black());
    const Rect view =
        Letterbox(static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height()), 16.0f / 9.0f);
    renderer.SetClip(&view);
    // Reset here so that a frame without a camera reports no renderers drawn.
    _drawn = 0;

    // Only this engine's objects count: tests may keep more than one engine alive.
    Camera* cam = ResolveCamera(engine);

    if (cam)
    {
        renderer.FillRect(view, cam->BackgroundColor);
        Vec3 eye = cam->GetTransform().Position();
        Bounds seen = cam->ViewBounds();
        if (between)
        {
            // Only the copied eye and bounds are changed. The camera's transform stays where the
            // game's step put it.
            const Vec2 shift = _cameraPose.Shift(between->alpha);
            eye += Vec3(shift, 0.0f);
            // Something drawn short of where it stands may be in view while its box is not yet.
            seen.extents += Vec3(StepPose::kJump, StepPose::kJump, 0.0f);
        }
        const RenderContext ctx{renderer, *cam, view, cam->PixelsPerUnit(view), eye};
        _visible.clear();
        for (Renderer* r : Renderer::All())
        {
            // In a blended picture, a renderer enabled or created after the last catch has no pose
            // for it and waits for the next one.
            if (!Belongs(*r, engine) || (between && r->Pose().caught != _catches))
                continue;
            Bounds b;
            // A renderer that gives no bounds is never culled.
            if (r->GetWorldBounds(b) && !b.Intersects(seen))
                continue;
            _visible.push_back(r);
        }
        std::sort(_visible.begin(), _visible.end(),
                  [](const Renderer* a, const Renderer* b)
                  {
                      // Layer decides first, then order within the layer, then depth, where the
                      // larger z is drawn first and so ends up behind.
                      if (a->SortingLayer != b->SortingLayer)
                          return a->SortingLayer < b->SortingLayer;
                      if (a->SortingOrder != b->SortingOrder)
                          return a->SortingOrder < b->SortingOrder;
                      const float za = a->GetTransform().Position().z, zb = b->GetTransform().Position().z;
                      if (za != zb)
                          return za > zb; // farther first
                      // std::sort does not keep the order of equals; the serial settles ties, so
                      // overlapping objects do not swap from frame to frame.
                      return a->Serial() < b->Serial();
                  });
        if (between)
        {
            // One copy of the context serves all renderers; shift and turn are overwritten before
            // each call, so none sees its neighbour's.
            RenderContext moved = ctx;
            moved.between = true;
            moved.lag = between->lag;
            for (Renderer* r : _visible)
            {
                moved.shift = r->Pose().Shift(between->alpha);
                moved.turn = r->Pose().Turn(between->alpha);
                r->Render(moved);
            }
        }
        else
            for (Renderer* r : _visible)
                r->Render(ctx);
        _drawn = static_cast<int>(_visible.size());

        _canvases.clear();
        for (ui::Canvas* c : ui::Canvas::All())
            if (c->Mode == ui::Canvas::RenderMode::WorldSpace && Belongs(*c, engine))
                _canvases.push_back(c);
        // Canvases with the same SortOrder keep their order in Canvas::All(), which is why this
        // sort has to be the stable one.
        std::stable_sort(_canvases.begin(), _canvases.end(),
                         [](const ui::Canvas* a, const ui::Canvas* b)
                         { return a->SortOrder < b->SortOrder; });
        // World canvases get the plain context: the blended eye applies to them, but no shift of
        // their own.
        for (ui::Canvas* c : _canvases)
            c->RenderInWorld(ctx);
        if (_overlay.Visible())
            _overlay.DrawPhysics(engine, ctx);
    }
    else
    {
        renderer.FillRect(view, Color::Hex(0x1a1d29));
    }

    // The list is used a second time. Screen canvases need no camera, so they are drawn in the
    // branch without one too.
    _canvases.clear();
    for (ui::Canvas* c : ui::Canvas::All())
        if (c->Mode == ui::Canvas::RenderMode::ScreenSpaceOverlay && Belongs(*c, engine))
            _canvases.push_back(c);
    std::sort(_canvases.begin(), _canvases.end(),
              [](const ui::Canvas* a, const ui::Canvas* b) {
                  return a->SortOrder != b->SortOrder ? a->SortOrder < b->SortOrder
                                                      : a->Serial() < b->Serial();
              });
    for (ui::Canvas* c : _canvases)
        c->Render(renderer, view);

    if (_overlay.Visible())
    {
        // Frame times are recorded only while the overlay is visible.
        _overlay.RecordFrame(seconds);
        _overlay.DrawStats(engine, renderer, _drawn);
    }
    float noticeSeconds = 0.0f;
    // `_posted` and `noticeSeconds` are used only when Take says there is a notice; otherwise the
    // one already showing carries on.
    if (engine.Notices().Take(_posted, noticeSeconds))
        _notice.Show(_posted, noticeSeconds);
    _notice.Draw(renderer, view, seconds);
    renderer.SetClip(nullptr);
    renderer.EndFrame();
}
} // namespace gm
