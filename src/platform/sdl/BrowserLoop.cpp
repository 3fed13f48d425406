// The window's loop in a browser: the page calls one turn per animation frame, and the game
// steps when its next frame is due (the display's rate is usually twice the game's).
#if defined(__EMSCRIPTEN__)
#include "platform/AssetBaker.h"
#include "platform/core/Engine.h"
#include "platform/sdl/Window.h"

#include <emscripten/emscripten.h>

namespace gm
{
namespace
{
// The part of a frame the asset baker may take: what is not yet made is made between frames,
// a little at a time, so that no frame after loading runs long.
constexpr double kBakeSliceSeconds = 0.006;

struct BrowserLoop
{
    BrowserLoop(Engine& e, const WindowOptions& options) : engine(e), run(e, options) {}
    Engine& engine;
    WindowRun run;
    double nextMs = 0.0; // when the next game frame is due, on the page's clock
};

void Turn(void* arg)
{
    auto& loop = *static_cast<BrowserLoop*>(arg);
    const double now = emscripten_get_now();
    AssetBaker::Slice(kBakeSliceSeconds);
    const int rate = loop.engine.TargetFrameRate();
    if (rate > 0)
    {
        const double period = 1000.0 / rate;
        // Animation frames come a little early or late; within a millisecond counts as due.
        if (loop.nextMs > 0.0 && now + 1.0 < loop.nextMs)
            return;
        loop.nextMs = loop.nextMs > 0.0 && now - loop.nextMs < period ? loop.nextMs + period : now + period;
    }
    const bool more = loop.run.Frame();
    // The page times the turns that stepped the game (web/page.js).
    EM_ASM({ Module.stepped = true; });
    if (!more)
    {
        loop.run.Close();
        emscripten_cancel_main_loop();
    }
}
} // namespace

int RunWindowed(Engine& engine, const WindowOptions& options, std::string* error, WindowTally* /*tally*/)
{
    // Lives for the rest of the page: the browser calls Turn after this call has unwound.
    auto* loop = new BrowserLoop(engine, options);
    if (const int rc = loop->run.Open(error); rc != 0)
    {
        delete loop;
        return rc;
    }
    emscripten_set_main_loop_arg(Turn, loop, 0, 1);
    return 0; // not reached: the call above hands the loop to the browser
}
} // namespace gm
#endif
