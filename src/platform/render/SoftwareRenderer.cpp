#include "platform/render/SoftwareRenderer.h"

#include "platform/Threading.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace gm
{
namespace
{
int ToFixed8(float v)
{
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f);
}

// Source-over of one straight-alpha pixel (channels 0..255, alpha 0..256) onto an opaque one.
inline uint32_t Blend(uint32_t dst, int r, int g, int b, int a)
{
    if (a >= 256)
        return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
               0xFF000000u;
    const int dr = static_cast<int>(dst & 0xFFu), dg = static_cast<int>((dst >> 8) & 0xFFu),
              db = static_cast<int>((dst >> 16) & 0xFFu);
    const int orr = dr + (((r - dr) * a) >> 8);
    const int og = dg + (((g - dg) * a) >> 8);
    const int ob = db + (((b - db) * a) >> 8);
    return static_cast<uint32_t>(orr) | (static_cast<uint32_t>(og) << 8) | (static_cast<uint32_t>(ob) << 16) |
           0xFF000000u;
}

// The same source-over as Blend on packed pixels, red and blue in one multiply: for alpha
// 0..256, d + ((s - d) * a >> 8) equals (s * a + d * (256 - a)) >> 8 exactly, whose terms
// never carry from one channel into the next.
inline uint32_t BlendPacked(uint32_t dst, uint32_t src, uint32_t a)
{
    const uint32_t na = 256u - a;
    const uint32_t rb = (((src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * na) >> 8) & 0xFF00FFu;
    const uint32_t g = (((src & 0xFF00u) * a + (dst & 0xFF00u) * na) >> 8) & 0xFF00u;
    return rb | g | 0xFF000000u;
}

// Whole rows of one colour, four pixels to a store.
void FillPixels(uint32_t* p, std::size_t n, uint32_t v)
{
    const uint32_t four[4] = {v, v, v, v};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        std::memcpy(p + i, four, sizeof four);
    for (; i < n; ++i)
        p[i] = v;
}

// One row of a texture under one tint, texel coordinates in 16.16 fixed point. `Clamped`:
// the run may step outside the texture, so coordinates are held to its edges. `Tinted`:
// colour channels are scaled by the tint.
template <bool Clamped, bool Tinted>
void TexturedRow(uint32_t* out, int n, const Image& tex, int64_t fu, int64_t fv, int64_t dfu, int64_t dfv,
                 int ur, int ug, int ub, int ua)
{
    const uint32_t* texels = tex.pixels.data();
    const auto stride = static_cast<std::size_t>(tex.width);
    const int maxX = tex.width - 1, maxY = tex.height - 1;
    for (int k = 0; k < n; ++k, fu += dfu, fv += dfv)
    {
        int tx = static_cast<int>(fu >> 16), ty = static_cast<int>(fv >> 16);
        if constexpr (Clamped)
        {
            tx = std::clamp(tx, 0, maxX);
            ty = std::clamp(ty, 0, maxY);
        }
        uint32_t t = texels[static_cast<std::size_t>(ty) * stride + static_cast<std::size_t>(tx)];
        // Alpha 0 leaves the pixel as it was and 255 (after the tint's alpha) covers it.
        uint32_t a = ((t >> 24) * static_cast<uint32_t>(ua) + 128u) >> 8;
        a += a >= 255u ? 256u - a : 0u;
        if constexpr (Tinted)
        {
            const uint32_t r = ((t & 0xFFu) * static_cast<uint32_t>(ur)) >> 8;
            const uint32_t g = (((t >> 8) & 0xFFu) * static_cast<uint32_t>(ug)) >> 8;
            const uint32_t b = (((t >> 16) & 0xFFu) * static_cast<uint32_t>(ub)) >> 8;
            t = r | (g << 8) | (b << 16);
        }
        if (a >= 256u)
            out[k] = t | 0xFF000000u;
        else if (a != 0u)
            out[k] = BlendPacked(out[k], t, a);
    }
}

// The commonest row: a texture at full strength, every texel of the run inside it. The
// coordinates then stay in [0, size << 16), so 32-bit steps reach the same texels; texels
// are opaque or clear far more often than not.
void CopyRow(uint32_t* out, int n, const Image& tex, int64_t fu, int64_t fv, int64_t dfu, int64_t dfv)
{
    const uint32_t* texels = tex.pixels.data();
    const auto stride = static_cast<uint32_t>(tex.width);
    auto u = static_cast<uint32_t>(fu), v = static_cast<uint32_t>(fv);
    const auto du = static_cast<uint32_t>(dfu), dv = static_cast<uint32_t>(dfv);
    for (int k = 0; k < n; ++k, u += du, v += dv)
    {
        const uint32_t t = texels[(v >> 16) * stride + (u >> 16)];
        if (t >= 0xFF000000u)
            out[k] = t;
        else if (t >= 0x01000000u)
            out[k] = BlendPacked(out[k], t, t >> 24);
    }
}

// Edges are evaluated in exact integer arithmetic on vertices snapped to 1/16 pixel, so two
// triangles sharing an edge agree on every pixel centre along it: no gaps, no double blends.
constexpr int kSubBits = 4;
constexpr int64_t kSub = 1 << kSubBits;

int64_t Snap(float v)
{
    return static_cast<int64_t>(std::llround(static_cast<double>(v) * kSub));
}

struct Edge
{
    int64_t a, b, c; // value = a * x + b * y + c at sub-pixel (x, y), positive inside
    bool topLeft;
    int64_t At(int64_t x, int64_t y) const { return a * x + b * y + c; }
    bool Inside(int64_t v) const { return v > 0 || (v == 0 && topLeft); }
};

// Narrows [lo, hi] to the pixels k where the edge value w + step * k is inside.
// False when no pixel of the row is. The crossing is estimated in floating point and then
// settled with the exact integer test, so the run is the one the edge function defines.
bool Span(const Edge& e, int64_t w, int64_t step, double invStep, int& lo, int& hi)
{
    if (step == 0)
        return e.Inside(w);
    auto inside = [&](int64_t k) { return e.Inside(w + step * k); };
    const double crossing = -static_cast<double>(w) * invStep;
    if (step > 0)
    {
        // Smallest k in [lo, hi + 1] that is inside (hi + 1: none is).
        auto k = static_cast<int64_t>(
            std::clamp(crossing, static_cast<double>(lo), static_cast<double>(hi) + 1.0));
        while (k > lo && inside(k - 1))
            --k;
        while (k <= hi && !inside(k))
            ++k;
        lo = static_cast<int>(k);
    }
    else
    {
        // Largest k in [lo - 1, hi] that is inside (lo - 1: none is).
        auto k = static_cast<int64_t>(
            std::clamp(crossing, static_cast<double>(lo) - 1.0, static_cast<double>(hi)));
        while (k < hi && inside(k + 1))
            ++k;
        while (k >= lo && !inside(k))
            --k;
        hi = static_cast<int>(k);
    }
    return lo <= hi;
}

Edge MakeEdge(int64_t px, int64_t py, int64_t qx, int64_t qy)
{
    // Counter-clockwise triangles (y up) keep their inside to the left of each edge.
    const int64_t dx = qx - px, dy = qy - py;
    return {-dy, dx, dy * px - dx * py, dy < 0 || (dy == 0 && dx < 0)};
}
} // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height, IGlyphSource* glyphs) : GeometryRenderer(glyphs)
{
    Resize(width, height);
}

SoftwareRenderer::~SoftwareRenderer()
{
    StopWorkers();
}

void SoftwareRenderer::Resize(int width, int height)
{
    _queue.clear();
    _queuedVertices.clear();
    _queuedIndices.clear();
    _target = Image(std::max(width, 1), std::max(height, 1), 0xFF000000u);
    SetClip(nullptr);
}

void SoftwareRenderer::BeginFrame(const Color& clear)
{
    // Whatever was queued and not finished is painted over anyway.
    _queue.clear();
    _queuedVertices.clear();
    _queuedIndices.clear();
    Color opaque = clear;
    opaque.a = 1.0f;
    FillPixels(_target.pixels.data(), _target.pixels.size(), opaque.ToRgba8());
    SetClip(nullptr);
    ResetDrawCalls();
}

void SoftwareRenderer::EndFrame()
{
    StartEndFrame();
    FinishEndFrame();
}

void SoftwareRenderer::SetCopyOut(void* pixels, int pitch)
{
    _copyOut = static_cast<unsigned char*>(pixels);
    _copyPitch = pitch;
}

void SoftwareRenderer::StartEndFrame()
{
    if (_started || _threads.empty() || (_queue.empty() && !_copyOut))
        return;
    _started = true;
    {
        std::lock_guard lock(_mutex);
        ++_round;
        _busy = static_cast<int>(_threads.size());
    }
    _wake.notify_all();
}

void SoftwareRenderer::FinishEndFrame()
{
    if (_threads.empty())
    {
        CopyOut(0, _target.height);
        return;
    }
    if (!_started)
        StartEndFrame();
    if (!_started)
        return;
    _started = false;
    DrawOwnBandAndWait();
}

void SoftwareRenderer::CopyOut(int rowFrom, int rowTo) const
{
    if (!_copyOut)
        return;
    const auto width = static_cast<std::size_t>(_target.width);
    for (int row = rowFrom; row < rowTo; ++row)
    {
        const uint32_t* from = _target.pixels.data() + static_cast<std::size_t>(row) * width;
        auto* to = reinterpret_cast<uint32_t*>(_copyOut + static_cast<std::size_t>(row) * _copyPitch);
        for (std::size_t x = 0; x < width; ++x)
        {
            const uint32_t p = from[x];
            to[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    }
}

void SoftwareRenderer::SetClip(const Rect* clip)
{
    _clip = {0, 0, _target.width, _target.height};
    if (!clip)
        return;
    _clip.x0 = std::clamp(static_cast<int>(std::lround(clip->x)), 0, _target.width);
    _clip.y0 = std::clamp(static_cast<int>(std::lround(clip->y)), 0, _target.height);
    _clip.x1 = std::clamp(static_cast<int>(std::lround(clip->XMax())), _clip.x0, _target.width);
    _clip.y1 = std::clamp(static_cast<int>(std::lround(clip->YMax())), _clip.y0, _target.height);
}

void SoftwareRenderer::SetWorkers(int workers)
{
    // Without threads the caller draws everything itself.
    workers = kCanStartThreads ? std::clamp(workers, 1, 16) : 1;
    if (workers == Workers())
        return;
    RunQueue();
    StopWorkers();
    _stopping = false;
    for (int i = 1; i < workers; ++i)
        _threads.emplace_back([this, i, round = _round] { WorkerLoop(i, round); });
}

void SoftwareRenderer::StopWorkers()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads)
        t.join();
    _threads.clear();
}

void SoftwareRenderer::Submit(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const uint32_t> indices, const MaterialEffects& effects)
{
    if (_threads.empty())
    {
        Draw(texture, vertices, indices, effects, _clip);
        return;
    }
    if (vertices.empty() || indices.empty() || _clip.x0 >= _clip.x1 || _clip.y0 >= _clip.y1)
        return;
    float lo = vertices[0].position.y, hi = lo;
    for (const Vertex& v : vertices)
    {
        lo = std::min(lo, v.position.y);
        hi = std::max(hi, v.position.y);
    }
    // Held to the target first: the floor and ceiling of a far-off float need not fit an int.
    const auto rows = static_cast<float>(_target.height);
    _queue.push_back({texture, effects, _clip,
                      static_cast<int>(std::floor(std::clamp(lo, -1.0f, rows + 1.0f))),
                      static_cast<int>(std::ceil(std::clamp(hi, -1.0f, rows + 1.0f))), _queuedVertices.size(),
                      vertices.size(), _queuedIndices.size(), indices.size()});
    _queuedVertices.insert(_queuedVertices.end(), vertices.begin(), vertices.end());
    _queuedIndices.insert(_queuedIndices.end(), indices.begin(), indices.end());
}

void SoftwareRenderer::Draw(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const uint32_t> indices, const MaterialEffects& effects,
                            const Clip& clip)
{
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const uint32_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size())
            continue;
        FillTriangle(texture, vertices[i0], vertices[i1], vertices[i2], effects, clip);
    }
}

namespace
{
// Rows are shared out in bands this tall, dealt round the workers in turn so that a busy
// stretch of the screen is split between them.
constexpr int kBandRows = 32;
} // namespace

void SoftwareRenderer::RunQueue()
{
    if (_queue.empty())
        return;
    {
        std::lock_guard lock(_mutex);
        ++_round;
        _busy = static_cast<int>(_threads.size());
    }
    _wake.notify_all();
    DrawOwnBandAndWait();
}

void SoftwareRenderer::DrawOwnBandAndWait()
{
    DrawBands(0);
    {
        std::unique_lock lock(_mutex);
        _finished.wait(lock, [this] { return _busy == 0; });
    }
    _queue.clear();
    _queuedVertices.clear();
    _queuedIndices.clear();
}

void SoftwareRenderer::DrawBands(int worker)
{
    const int step = Workers() * kBandRows;
    for (int band = worker * kBandRows; band < _target.height; band += step)
    {
        const int bandEnd = std::min(band + kBandRows, _target.height);
        for (const Queued& q : _queue)
        {
            if (q.yMax < band || q.yMin >= bandEnd)
                continue;
            Clip clip = q.clip;
            clip.y0 = std::max(clip.y0, band);
            clip.y1 = std::min(clip.y1, bandEnd);
            if (clip.y0 >= clip.y1)
                continue;
            Draw(q.texture, {_queuedVertices.data() + q.firstVertex, q.vertexCount},
                 {_queuedIndices.data() + q.firstIndex, q.indexCount}, q.effects, clip);
        }
        // The band's rows counted from the top, as the picture keeps them.
        CopyOut(_target.height - bandEnd, _target.height - band);
    }
}

void SoftwareRenderer::WorkerLoop(int worker, uint64_t seen)
{
    for (;;)
    {
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || _round != seen; });
            if (_stopping)
                return;
            seen = _round;
        }
        DrawBands(worker);
        {
            std::lock_guard lock(_mutex);
            --_busy;
        }
        _finished.notify_one();
    }
}

void SoftwareRenderer::FillTriangle(const Texture* texture, const Vertex& v0, const Vertex& v1In,
                                    const Vertex& v2In, const MaterialEffects& fx, const Clip& clip)
{
    const Vertex* v1 = &v1In;
    const Vertex* v2 = &v2In;
    const float area = (v1->position.x - v0.position.x) * (v2->position.y - v0.position.y) -
                       (v1->position.y - v0.position.y) * (v2->position.x - v0.position.x);
    if (area < 0.0f)
        std::swap(v1, v2);
    const Vec2 p0 = v0.position, p1 = v1->position, p2 = v2->position;
    const int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    if (x0 >= x1 || y0 >= y1)
        return;

    const int64_t x0s = Snap(p0.x), y0s = Snap(p0.y), x1s = Snap(p1.x), y1s = Snap(p1.y), x2s = Snap(p2.x),
                  y2s = Snap(p2.y);
    const int64_t areaFixed = (x1s - x0s) * (y2s - y0s) - (y1s - y0s) * (x2s - x0s);
    if (areaFixed <= 0)
        return;
    // e0 is opposite v0 (weights v0), e1 opposite v1, e2 opposite v2.
    const Edge e0 = MakeEdge(x1s, y1s, x2s, y2s), e1 = MakeEdge(x2s, y2s, x0s, y0s),
               e2 = MakeEdge(x0s, y0s, x1s, y1s);
    const float inv = 1.0f / static_cast<float>(areaFixed);
    const int64_t stepX0 = e0.a * kSub, stepX1 = e1.a * kSub, stepX2 = e2.a * kSub;
    auto reciprocal = [](int64_t step) { return step != 0 ? 1.0 / static_cast<double>(step) : 0.0; };
    const double inv0 = reciprocal(stepX0), inv1 = reciprocal(stepX1), inv2 = reciprocal(stepX2);

    const Image* tex = texture ? &texture->Pixels() : nullptr;
    if (tex && tex->Empty())
        return;
    const float tw = tex ? static_cast<float>(tex->width) : 0.0f;
    const float th = tex ? static_cast<float>(tex->height) : 0.0f;

    const bool uniform = v0.color == v1->color && v0.color == v2->color;
    const bool effects = fx.Any();
    const HueMatrix hue = fx.HasHue() ? HueMatrix::From(fx.hue) : HueMatrix{};
    const float fillPhase = std::clamp(fx.fillPhase, 0.0f, 1.0f);

    int ur = ToFixed8(v0.color.r), ug = ToFixed8(v0.color.g), ub = ToFixed8(v0.color.b),
        ua = ToFixed8(v0.color.a);
    if (uniform && ua == 0)
        return;

    // Attributes are linear across the triangle: per pixel to the right they change by a constant.
    const float sx0 = static_cast<float>(stepX0) * inv, sx1 = static_cast<float>(stepX1) * inv;
    const Vec2 uv0 = v0.uv, uv1 = v1->uv, uv2 = v2->uv;
    const Vec2 duv = (uv0 - uv2) * sx0 + (uv1 - uv2) * sx1;
    const glm::vec4 c0(v0.color.r, v0.color.g, v0.color.b, v0.color.a),
        c1(v1->color.r, v1->color.g, v1->color.b, v1->color.a),
        c2(v2->color.r, v2->color.g, v2->color.b, v2->color.a);
    const glm::vec4 dc = (c0 - c2) * sx0 + (c1 - c2) * sx1;
    const int count = x1 - x0;
    const int solidR = std::min(255, ur), solidG = std::min(255, ug), solidB = std::min(255, ub);
    const uint32_t solid = static_cast<uint32_t>(solidR) | (static_cast<uint32_t>(solidG) << 8) |
                           (static_cast<uint32_t>(solidB) << 16) | 0xFF000000u;

    // A row of centres strictly above or below an edge's ends meets the closed triangle only
    // where that edge is strictly positive: the other two edges alone bound its run there.
    struct Rows
    {
        int64_t lo, hi;
        bool Has(int64_t py) const { return py >= lo && py <= hi; }
    };
    const Rows r0{std::min(y1s, y2s), std::max(y1s, y2s)}, r1{std::min(y2s, y0s), std::max(y2s, y0s)},
        r2{std::min(y0s, y1s), std::max(y0s, y1s)};
    const int64_t topS = std::max({y0s, y1s, y2s}), bottomS = std::min({y0s, y1s, y2s});

    const int w = _target.width, h = _target.height;
    for (int y = y0; y < y1; ++y)
    {
        const int64_t py = static_cast<int64_t>(y) * kSub + kSub / 2;
        if (py < bottomS || py > topS)
            continue; // outside the closed triangle altogether
        const int64_t px = static_cast<int64_t>(x0) * kSub + kSub / 2;
        const int64_t w0 = e0.At(px, py), w1 = e1.At(px, py), w2 = e2.At(px, py);
        // The run of pixels inside all three edges, found exactly from the edge values.
        int lo = 0, hi = count - 1;
        if ((r0.Has(py) && !Span(e0, w0, stepX0, inv0, lo, hi)) ||
            (r1.Has(py) && !Span(e1, w1, stepX1, inv1, lo, hi)) ||
            (r2.Has(py) && !Span(e2, w2, stepX2, inv2, lo, hi)))
            continue;
        const float l0 = static_cast<float>(w0 + stepX0 * lo) * inv,
                    l1 = static_cast<float>(w1 + stepX1 * lo) * inv;
        Vec2 uv = uv2 + (uv0 - uv2) * l0 + (uv1 - uv2) * l1;
        glm::vec4 col = c2 + (c0 - c2) * l0 + (c1 - c2) * l1;
        uint32_t* row = &_target.pixels[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w)];
        // The common cases, without the general loop's per-pixel work: a flat colour, and a
        // texture under one tint.
        if (!tex && uniform && !effects)
        {
            if (ua >= 256)
                FillPixels(row + x0 + lo, static_cast<std::size_t>(hi - lo + 1), solid);
            else
                for (int k = lo; k <= hi; ++k)
                    row[x0 + k] = BlendPacked(row[x0 + k], solid, static_cast<uint32_t>(ua));
            continue;
        }
        if (tex && uniform && !effects)
        {
            // Texel coordinates in 16.16 fixed point, stepped per pixel.
            int64_t fu = static_cast<int64_t>(uv.x * tw * 65536.0f),
                    fv = static_cast<int64_t>(uv.y * th * 65536.0f);
            const auto dfu = static_cast<int64_t>(duv.x * tw * 65536.0f),
                       dfv = static_cast<int64_t>(duv.y * th * 65536.0f);
            // Coordinates change linearly along the run, so if both ends land inside the
            // texture every pixel between does and the per-pixel clamp can go.
            const int64_t n = hi - lo + 1;
            const int64_t fuLast = fu + dfu * (n - 1), fvLast = fv + dfv * (n - 1);
            const bool inside = std::min(fu, fuLast) >= 0 && std::min(fv, fvLast) >= 0 &&
                                (std::max(fu, fuLast) >> 16) < tex->width &&
                                (std::max(fv, fvLast) >> 16) < tex->height;
            const bool tinted = ur < 256 || ug < 256 || ub < 256;
            uint32_t* out = row + x0 + lo;
            const int run = static_cast<int>(n);
            if (inside && !tinted && ua >= 256 && tex->width < 32768 && tex->height < 32768)
                CopyRow(out, run, *tex, fu, fv, dfu, dfv);
            else if (inside && !tinted)
                TexturedRow<false, false>(out, run, *tex, fu, fv, dfu, dfv, ur, ug, ub, ua);
            else if (inside)
                TexturedRow<false, true>(out, run, *tex, fu, fv, dfu, dfv, ur, ug, ub, ua);
            else if (!tinted)
                TexturedRow<true, false>(out, run, *tex, fu, fv, dfu, dfv, ur, ug, ub, ua);
            else
                TexturedRow<true, true>(out, run, *tex, fu, fv, dfu, dfv, ur, ug, ub, ua);
            continue;
        }
        for (int k = lo; k <= hi; ++k, uv += duv, col += dc)
        {
            const int x = x0 + k;
            int cr = ur, cg = ug, cb = ub, ca = ua;
            if (!uniform)
            {
                cr = ToFixed8(col.x);
                cg = ToFixed8(col.y);
                cb = ToFixed8(col.z);
                ca = ToFixed8(col.w);
            }
            int r = 255, g = 255, b = 255, a = 255;
            if (tex)
            {
                const int tx = std::clamp(static_cast<int>(uv.x * tw), 0, tex->width - 1);
                const int ty = std::clamp(static_cast<int>(uv.y * th), 0, tex->height - 1);
                const uint32_t t = tex->At(tx, ty);
                a = static_cast<int>(t >> 24);
                if (a == 0)
                    continue;
                r = static_cast<int>(t & 0xFFu);
                g = static_cast<int>((t >> 8) & 0xFFu);
                b = static_cast<int>((t >> 16) & 0xFFu);
            }
            r = (r * cr) >> 8;
            g = (g * cg) >> 8;
            b = (b * cb) >> 8;
            a = (a * ca + 128) >> 8;
            if (effects)
            {
                Color c{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                        static_cast<float>(b) / 255.0f, 1.0f};
                if (fx.HasHue())
                    c = hue.Apply(c);
                if (fillPhase > 0.0f)
                    c = Color::Lerp(c, fx.fillColor, fillPhase);
                r = static_cast<int>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
                g = static_cast<int>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
                b = static_cast<int>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            if (a <= 0)
                continue;
            row[x] = Blend(row[x], r, g, b, a >= 255 ? 256 : a);
        }
    }
}
} // namespace gm
