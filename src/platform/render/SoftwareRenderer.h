#pragma once

#include "platform/render/GeometryRenderer.h"
#include "platform/render/Image.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace gm
{
// Draws into a CPU image with no display at all: screenshots, render tests, benchmarks.
// Triangles are filled by pixel centre with the top-left rule (shared edges are drawn once),
// textures sampled nearest, colours blended source-over onto the opaque target.
class SoftwareRenderer final : public GeometryRenderer
{
public:
    SoftwareRenderer(int width, int height, IGlyphSource* glyphs = nullptr);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // Shares the drawing among `workers` threads (1, the default: all on the caller's).
    // With more, draws are queued and done at EndFrame, each thread taking its own bands of
    // rows, so every pixel sees the same draws in the same order: the picture is the same,
    // and complete once EndFrame returns. Textures must not change between a draw and then.
    void SetWorkers(int workers);
    int Workers() const { return static_cast<int>(_threads.size()) + 1; }

    // For a window: the next EndFrame also writes the finished picture to `pixels` (rows from
    // the top, `pitch` bytes apart) as words with red and blue swapped (B, G, R, A in memory),
    // each worker converting its own rows. Null stops it.
    void SetCopyOut(void* pixels, int pitch);
    // EndFrame in two halves, so that the caller can do something else (show the picture
    // before) while the other threads draw: Start sets them going, Finish draws the caller's
    // share and waits for theirs. With one worker everything is drawn in Finish.
    void StartEndFrame();
    void FinishEndFrame();

    int Width() const override { return _target.width; }
    int Height() const override { return _target.height; }
    void Resize(int width, int height);

    void BeginFrame(const Color& clear) override;
    void EndFrame() override;
    void SetClip(const Rect* clip) override;

    // The frame as drawn so far (rows from the top).
    const Image& Target() const { return _target; }
    // The colour at a pixel given in the renderer's own coordinates (origin lower-left).
    Color PixelAt(int x, int y) const { return _target.ColorAt(x, _target.height - 1 - y); }

protected:
    void Submit(const Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                const MaterialEffects& effects) override;

private:
    struct Clip
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // y up, [x0, x1) x [y0, y1)
    };
    // A draw waiting for EndFrame; its triangles are kept in the queue's own arrays.
    struct Queued
    {
        const Texture* texture;
        MaterialEffects effects;
        Clip clip;
        int yMin, yMax; // rows its vertices reach
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;
    };

    void Draw(const Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices,
              const MaterialEffects& effects, const Clip& clip);
    void FillTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c,
                      const MaterialEffects& effects, const Clip& clip);
    void RunQueue();
    void DrawBands(int worker);
    // The calling thread draws band 0, waits for the workers' bands, then empties the queue.
    void DrawOwnBandAndWait();
    void CopyOut(int rowFrom, int rowTo) const;
    // Draws its bands each round after `seen`, until stopped.
    void WorkerLoop(int worker, uint64_t seen);
    void StopWorkers();

    Image _target;
    Clip _clip;

    std::vector<Queued> _queue;
    std::vector<Vertex> _queuedVertices;
    std::vector<uint32_t> _queuedIndices;
    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _wake, _finished;
    unsigned char* _copyOut = nullptr;
    int _copyPitch = 0;
    bool _started = false; // between StartEndFrame and FinishEndFrame
    uint64_t _round = 0;   // bumped for each EndFrame the workers are to draw
    int _busy = 0;         // workers still drawing this round
    bool _stopping = false;
};
} // namespace gm
