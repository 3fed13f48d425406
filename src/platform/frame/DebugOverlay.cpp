/*
 * Collects frame timings and draws them as a text panel, and separately draws the outlines of
 * circle and polygon physics fixtures. RecordFrame feeds both the smoothed averages and the
 * history of work times; DrawStats only reads the averages but refreshes the stored summary of
 * that history every so often. DrawPhysics shares nothing with the timings: it rebuilds one line
 * mesh from the physics worlds on each call and submits it in one go.
 */
#include "platform/frame/DebugOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RenderContext.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

namespace gm
{
namespace
{
// A short exponential average: steady enough to read, quick enough to show a hitch.
void Smooth(float& average, float seconds)
{
    const float ms = seconds * 1000.0f;
    average = average < 0.0f ? ms : average + (ms - average) * 0.1f;
}
} // namespace

void DebugOverlay::RecordFrame(float frameSeconds, float workSeconds, float renderSeconds)
{
    const float ms = frameSeconds * 1000.0f;
    // This average starts at zero rather than at a negative mark, so zero is what counts as empty
    // here.
    _frameMs = _frameMs <= 0.0f ? ms : _frameMs + (ms - _frameMs) * 0.1f;
    // A negative time means the caller didn't know it, and it must stay out of the average and the
    // history.
    if (workSeconds >= 0.0f)
    {
        Smooth(_workMs, workSeconds);
        // The history takes the raw time, since smoothing would flatten the very spikes that the
        // percentile and the longest frame are meant to show.
        _work.Add(workSeconds * 1000.0f);
    }
    if (renderSeconds >= 0.0f)
        Smooth(_renderMs, renderSeconds);
}

void DebugOverlay::DrawPhysics(Engine& engine, const RenderContext& ctx)
{
    // The mesh is a member reused between calls, so the last call's lines have to go first.
    _mesh.Clear();
    const float lineWidth = 2.0f;
    const Color dynamicColor(0.3f, 1.0f, 0.4f, 0.9f), staticColor(0.4f, 0.7f, 1.0f, 0.9f),
        sensorColor(1.0f, 0.8f, 0.2f, 0.9f);
    for (Scene* scene : {&engine.PersistentScene(), &engine.ActiveScene()})
    {
        auto* world = dynamic_cast<PhysicsWorld*>(scene->Physics());
        // The cast also gives null for a scene without physics, which is skipped the same way as
        // one with another kind of physics.
        if (!world)
            continue;
        for (b2Body* body = world->Box2D().GetBodyList(); body; body = body->GetNext())
        {
            const b2Transform& xf = body->GetTransform();
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            {
                // Being a sensor wins over the body type; kinematic bodies share the colour of
                // static ones.
                const Color c = f->IsSensor()
                                    ? sensorColor
                                    : (body->GetType() == b2_dynamicBody ? dynamicColor : staticColor);
                // Shape points are relative to their body, so the body's rotation and position are
                // applied before the camera's mapping. Lines are built from pixel positions, which
                // keeps their width the same at any zoom.
                auto toPixel = [&](b2Vec2 local)
                {
                    const b2Vec2 w = b2Mul(xf, local);
                    return ctx.WorldToPixel({w.x, w.y, 0.0f});
                };
                if (f->GetType() == b2Shape::e_circle)
                {
                    const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
                    constexpr int kSegments = 20;
                    for (int i = 0; i < kSegments; ++i)
                    {
                        // Twenty segments make steps of 18 degrees; the last one ends at the full
                        // turn and closes the circle.
                        const float a0 = 2.0f * glm::pi<float>() * static_cast<float>(i) / kSegments;
                        const float a1 = 2.0f * glm::pi<float>() * static_cast<float>(i + 1) / kSegments;
                        const b2Vec2 p0 = circle->m_p + circle->m_radius * b2Vec2(std::cos(a0), std::sin(a0));
                        const b2Vec2 p1 = circle->m_p + circle->m_radius * b2Vec2(std::cos(a1), std::sin(a1));
                        _mesh.AddLine(toPixel(p0), toPixel(p1), lineWidth, c, c);
                    }
                }
                else if (f->GetType() == b2Shape::e_polygon)
                {
                    const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
                    // The modulo joins the last vertex back to the first: with four vertices, i =
                    // 3 draws from 3 to 0.
                    for (int i = 0; i < poly->m_count; ++i)
                        _mesh.AddLine(toPixel(poly->m_vertices[i]),
                                      toPixel(poly->m_vertices[(i + 1) % poly->m_count]), lineWidth, c, c);
                }
            }
        }
    }
    ctx.renderer.DrawTriangles(nullptr, _mesh.vertices, _mesh.indices);
}

void DebugOverlay::DrawStats(Engine& engine, IRenderer& renderer, int renderersDrawn)
{
    // The rate comes from the smoothed time, so 20 ms reads as 50 fps; before any frame is
    // recorded it is 0 instead of a division by zero.
    const float fps = _frameMs > 0.0f ? 1000.0f / _frameMs : 0.0f;
    // Text is a fiftieth of the height but at least 14: 21.6 at a height of 1080, and 14 at 700 or
    // below.
    const float size = std::max(14.0f, static_cast<float>(renderer.Height()) / 50.0f);
    const FontMetrics m = renderer.GetFontMetrics(size, false);
    const float pad = size * 0.5f;
    // The percentile sorts 20,000 frames: once a second is enough.
    if (++_sinceSummary >= 30 || _summary.frames == 0)
    {
        // The counter counts calls, not time: 30 calls last one second at 30 fps and half a second
        // at 60. While the summary is empty it is retried on each call.
        _sinceSummary = 0;
        _summary = _work.Summarise();
    }
    // The percentile line is drawn under the same condition further down; the two must agree or
    // the panel won't fit its text.
    const float lines = _summary.frames > 0 ? 4.0f : 3.0f;
    const Rect panel{pad, static_cast<float>(renderer.Height()) - pad - m.lineHeight * lines - pad,
                     size * 30.0f, m.lineHeight * lines + pad};
    renderer.SetClip(nullptr);
    renderer.FillRect(panel, Color(0.0f, 0.0f, 0.0f, 0.6f));
    const TextStyle style{size, false, Color(0.85f, 1.0f, 0.85f, 1.0f)};
    // Y grows upward here: the panel hangs one pad below the top edge, the first line starts half
    // a pad and one ascent below the panel's top, and each further line subtracts a line height.
    float y = panel.YMax() - pad * 0.5f - m.ascent;
    // format_to appends, so the shared buffer is cleared before each line; reusing it saves an
    // allocation per line.
    _line.clear();
    if (_workMs >= 0.0f && _renderMs >= 0.0f)
        fmt::format_to(std::back_inserter(_line),
                       "{:.1f} ms/frame  {:.0f} fps  work {:.1f} ms  render {:.1f} ms", _frameMs, fps,
                       _workMs, _renderMs);
    else if (_workMs >= 0.0f)
        fmt::format_to(std::back_inserter(_line), "{:.1f} ms/frame  {:.0f} fps  work {:.1f} ms", _frameMs,
                       fps, _workMs);
    else
        fmt::format_to(std::back_inserter(_line), "{:.1f} ms/frame  {:.0f} fps", _frameMs, fps);
    renderer.DrawText({panel.x + pad, y}, _line, style);
    y -= m.lineHeight;
    if (_summary.frames > 0)
    {
        _line.clear();
        fmt::format_to(std::back_inserter(_line), "last {} frames: 99.9% {:.1f} ms  longest {:.1f} ms",
                       _summary.frames, _summary.p999Ms, _summary.longestMs);
        renderer.DrawText({panel.x + pad, y}, _line, style);
        y -= m.lineHeight;
    }
    _line.clear();
    fmt::format_to(std::back_inserter(_line), "objects {}  components {}", engine.ObjectCount(),
                   engine.AllComponents().size());
    renderer.DrawText({panel.x + pad, y}, _line, style);
    y -= m.lineHeight;
    _line.clear();
    fmt::format_to(std::back_inserter(_line), "renderers {}  draw calls {}", renderersDrawn,
                   renderer.DrawCallCount());
    renderer.DrawText({panel.x + pad, y}, _line, style);
}
} // namespace gm
