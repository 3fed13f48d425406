#include "platform/frame/RenderPass.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace gm
{
namespace
{
bool Belongs(const Component& c, const Engine& engine)
{
    return c.IsActiveAndEnabled() && !c.IsDestroyPending() && &c.GetEngine() == &engine;
}
} // namespace

Camera* RenderPass::ResolveCamera(Engine& engine)
{
    Camera* cam = _camera.Get();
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
    renderer.BeginFrame(Color::Black());
    const Rect view =
        Letterbox(static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height()), 16.0f / 9.0f);
    renderer.SetClip(&view);
    _drawn = 0;

    // Only this engine's objects count: tests may keep more than one engine alive.
    Camera* cam = ResolveCamera(engine);

    if (cam)
    {
        renderer.FillRect(view, cam->BackgroundColor);
        const RenderContext ctx{renderer, *cam, view, cam->PixelsPerUnit(view),
                                cam->GetTransform().Position()};
        const Bounds seen = cam->ViewBounds();
        _visible.clear();
        for (Renderer* r : Renderer::All())
        {
            if (!Belongs(*r, engine))
                continue;
            Bounds b;
            if (r->GetWorldBounds(b) && !b.Intersects(seen))
                continue;
            _visible.push_back(r);
        }
        std::sort(_visible.begin(), _visible.end(),
                  [](const Renderer* a, const Renderer* b)
                  {
                      if (a->SortingLayer != b->SortingLayer)
                          return a->SortingLayer < b->SortingLayer;
                      if (a->SortingOrder != b->SortingOrder)
                          return a->SortingOrder < b->SortingOrder;
                      const float za = a->GetTransform().Position().z, zb = b->GetTransform().Position().z;
                      if (za != zb)
                          return za > zb; // farther first
                      return a->Serial() < b->Serial();
                  });
        for (Renderer* r : _visible)
            r->Render(ctx);
        _drawn = static_cast<int>(_visible.size());

        _canvases.clear();
        for (ui::Canvas* c : ui::Canvas::All())
            if (c->Mode == ui::Canvas::RenderMode::WorldSpace && Belongs(*c, engine))
                _canvases.push_back(c);
        std::stable_sort(_canvases.begin(), _canvases.end(),
                         [](const ui::Canvas* a, const ui::Canvas* b)
                         { return a->SortOrder < b->SortOrder; });
        for (ui::Canvas* c : _canvases)
            c->RenderInWorld(ctx);
        if (_overlay.Visible())
            _overlay.DrawPhysics(engine, ctx);
    }
    else
    {
        renderer.FillRect(view, Color::Hex(0x1a1d29));
    }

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
        _overlay.RecordFrame(engine.GetTime().UnscaledDeltaTime());
        _overlay.DrawStats(engine, renderer, _drawn);
    }
    float seconds = 0.0f;
    if (engine.Notices().Take(_posted, seconds))
        _notice.Show(_posted, seconds);
    _notice.Draw(renderer, view, engine.GetTime().UnscaledDeltaTime());
    renderer.SetClip(nullptr);
    renderer.EndFrame();
}
} // namespace gm
