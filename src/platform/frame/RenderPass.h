#pragma once

#include "platform/core/Handle.h"
#include "platform/frame/DebugOverlay.h"
#include "platform/render/ScreenNotice.h"

#include <string>
#include <vector>

namespace gm
{
class Camera;
class Engine;
class IRenderer;
class Renderer;
namespace ui
{
class Canvas;
}

// Draws one frame of an engine: black bars around the letterboxed 16:9 view, the main
// camera's background, the world renderers in the view sorted by layer, order, depth and
// creation, world-space canvases, then the screen canvases by sort order, then the overlay
// and the notice line (the F12 key's, or the latest the game posted to the engine).
// Its lists are kept between frames, so a steady scene draws without allocating.
class RenderPass
{
public:
    void Render(Engine& engine, IRenderer& renderer);

    DebugOverlay& Overlay() { return _overlay; }
    ScreenNotice& Notice() { return _notice; }
    int RenderersDrawn() const { return _drawn; }

private:
    Camera* ResolveCamera(Engine& engine);

    Handle<Camera> _camera;
    std::vector<Renderer*> _visible;
    std::vector<ui::Canvas*> _canvases;
    DebugOverlay _overlay;
    ScreenNotice _notice;
    std::string _posted; // reused to take the engine's notices
    int _drawn = 0;
};
} // namespace gm
