#pragma once

#include "platform/core/Handle.h"
#include "platform/frame/DebugOverlay.h"
#include "platform/render/ScreenNotice.h"
#include "platform/render/StepPose.h"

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
//
// A window that shows more pictures than the game takes steps draws between steps: it catches
// where every drawn object and the camera stand at each step's render point, then draws each
// picture part of the way from the step before to the last one (see StepPose).
class RenderPass
{
public:
    // The frame as the game's step left it (headless runs, screenshots, a window showing steps).
    void Render(Engine& engine, IRenderer& renderer);
    // At a step's render point: where the camera and every renderer that would be drawn stand.
    void CatchStep(Engine& engine);
    // Draws the picture `alpha` of the way from the step before the last catch (0) to the last
    // (1), with `seconds` of real time since the picture before. Only what the last catch saw is
    // drawn. False, drawing nothing, when the last catch saw no camera, or the camera it saw
    // is not the one of now (the scene changed after it).
    bool RenderBetween(Engine& engine, IRenderer& renderer, float alpha, float seconds);

    DebugOverlay& Overlay() { return _overlay; }
    ScreenNotice& Notice() { return _notice; }
    int RenderersDrawn() const { return _drawn; }

private:
    struct Between
    {
        float alpha = 1.0f;
        float lag = 0.0f; // seconds free particles are drawn behind
    };
    Camera* ResolveCamera(Engine& engine);
    void Draw(Engine& engine, IRenderer& renderer, const Between* between, float seconds);

    Handle<Camera> _camera;
    Handle<Camera> _caughtCamera;
    StepPose _cameraPose;
    uint64_t _catches = 0;
    std::vector<Renderer*> _visible;
    std::vector<ui::Canvas*> _canvases;
    DebugOverlay _overlay;
    ScreenNotice _notice;
    std::string _posted; // reused to take the engine's notices
    int _drawn = 0;
};
} // namespace gm
