#pragma once

#include "platform/frame/FrameTimes.h"
#include "platform/render/Mesh.h"

#include <string>

namespace gm
{
class Camera;
class Engine;
class IRenderer;
struct RenderContext;

// The F3 overlay: frame time (smoothed) and rate, the 99.9th percentile and the longest of the
// last 20,000 frames' work, objects, components, renderers drawn and draw calls, and the
// outlines of every Box2D shape of the loaded scenes.
class DebugOverlay
{
public:
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    void Toggle() { _visible = !_visible; }

    // The frame's length in seconds, and (when known) how long its work took and how much of
    // that work was drawing (the render pass, presenting included).
    void RecordFrame(float frameSeconds, float workSeconds = -1.0f, float renderSeconds = -1.0f);
    void DrawPhysics(Engine& engine, const RenderContext& context);
    void DrawStats(Engine& engine, IRenderer& renderer, int renderersDrawn);

    float SmoothedFrameMs() const { return _frameMs; }
    float SmoothedRenderMs() const { return _renderMs; }
    // The frames' work as last summarised (once a second while shown).
    const FrameTimes::Summary& WorkSummary() const { return _summary; }

private:
    bool _visible = false;
    float _frameMs = 0.0f;
    float _workMs = -1.0f;
    float _renderMs = -1.0f;
    FrameTimes _work;
    FrameTimes::Summary _summary;
    int _sinceSummary = 0;
    std::string _line;
    Mesh _mesh;
};
} // namespace gm
