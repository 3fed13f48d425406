#include "platform/sdl/Window.h"

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/files/PlayerSettings.h"
#include "platform/frame/RenderPass.h"
#include "platform/render/ScreenshotFile.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlGpuRenderer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlStreamRenderer.h"
#include "platform/sdl/TtfGlyphSource.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <memory>

namespace gm
{
namespace
{
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

double Seconds(Uint64 ticks)
{
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps most of the wait and spins the last bit, so frames land on time without burning a core.
void WaitUntil(Uint64 deadline)
{
    for (;;)
    {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline)
            return;
        const double left = Seconds(deadline - now);
        if (left > 0.002)
            SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        else
            SDL_Delay(0);
    }
}

// Writes a frame read back from the window under the data folder and says so on screen.
void SaveShot(Engine& engine, const Image& frame, std::string why, ScreenNotice& notice)
{
    std::filesystem::path saved;
    if (why.empty() &&
        SaveScreenshot(frame, engine.GetPaths().dataDir, engine.Clock().NowLocal(), saved, &why))
    {
        log::Info("Screenshot saved: {}", (engine.GetPaths().dataDir / saved).string());
        notice.Show("Screenshot saved: " + saved.generic_string());
        return;
    }
    log::Error("Cannot save a screenshot: {}", why);
    notice.Show("Screenshot not saved (see the log)");
}

struct SdlSession
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlSession()
    {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
    }
};
} // namespace

void ShowErrorBox(std::string_view title, std::string_view message)
{
    const std::string t(title), m(message);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), m.c_str(), nullptr);
}

struct WindowRun::State
{
    SdlSession sdl;
    TtfGlyphSource glyphs;
    std::unique_ptr<SdlGpuRenderer> gpu;
    std::unique_ptr<SdlStreamRenderer> stream;
    IRenderer* drawer = nullptr;
    SdlInput input;
    SdlAudioBackend* audio = nullptr;
    bool keepAwake = false;
    bool vsync = true;
    RenderPass pass;
    float renderSeconds = -1.0f;
    Uint64 frequency = 0;
    Uint64 opened = 0;
    Uint64 last = 0;
    Uint64 nextDeadline = 0;
    int frames = 0;
    bool running = true;
    bool closed = false;
    // Showing every refresh: the game's steps are taken as this much real time builds up.
    bool between = false;
    double owed = 0.0;
    int refreshRate = 60;
    WindowTally tally;
    Image shot;
    std::string shotError;

    std::array<int, 4> sizes{}; // the window's and the drawing's, as last seen
    void UpdateSizes(Engine& engine)
    {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(sdl.window, &ww, &wh);
        SDL_GetRendererOutputSize(sdl.renderer, &dw, &dh);
        if (ww != sizes[0] || wh != sizes[1] || dw != sizes[2] || dh != sizes[3])
        {
            log::Debug("Window {}x{}, drawn at {}x{}", ww, wh, dw, dh);
            sizes = {ww, wh, dw, dh};
        }
        input.SetSizes(ww, wh, dw, dh);
        engine.GetInput().SetScreenSize(dw, dh);
    }
    void RequestCapture()
    {
        if (stream)
            stream->RequestCapture();
        else
            gpu->RequestCapture();
    }
    bool TakeCapture()
    {
        return stream ? stream->TakeCapture(shot, shotError) : gpu->TakeCapture(shot, shotError);
    }
};

namespace
{
// SDL holds the screen saver off for as long as it has a window; the game decides instead.
void ApplyScreenSaver(bool hold)
{
    if (hold)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}
} // namespace

WindowRun::WindowRun(Engine& engine, WindowOptions options) : _engine(engine), _options(std::move(options)) {}

WindowRun::~WindowRun()
{
    Close();
}

int WindowRun::Open(std::string* error)
{
    auto fail = [&](const std::string& why)
    {
        const std::string line =
            "gravemaw: cannot open a window (" + why +
            "); to run without a display use --headless --frames N, or --screenshot FILE";
        if (error)
            *error = line;
        else
            std::cerr << line << "\n";
        _state.reset();
        return 2;
    };

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // With no Wayland session, do not let SDL probe Wayland (it prints its own complaint)
    // or fall back to drawing nowhere: X, or the console, or a clear no.
    const bool x = SDL_getenv("DISPLAY") && *SDL_getenv("DISPLAY");
    const bool wayland = SDL_getenv("WAYLAND_DISPLAY") && *SDL_getenv("WAYLAND_DISPLAY");
#if !defined(__EMSCRIPTEN__)
    if (!SDL_getenv("SDL_VIDEODRIVER") && !wayland)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
#endif
    if (SDL_InitSubSystem(kSubsystems) != 0)
    {
        const std::string why = x || wayland ? std::string(SDL_GetError()) : std::string("no display found");
        SDL_QuitSubSystem(kSubsystems);
        return fail(why);
    }
    _state = std::make_unique<State>();
    State& st = *_state;
    SdlSession& sdl = st.sdl;
    // Without a display SDL quietly falls back to drivers that draw nowhere; a game window
    // nobody can see is no window, unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(requested && std::strcmp(requested, driver) == 0))
        return fail("no display found");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl.window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(_options.width, 320), std::max(_options.height, 180), flags);
    if (!sdl.window)
        return fail(SDL_GetError());
    SDL_SetWindowMinimumSize(sdl.window, 320, 180);

    st.vsync = _engine.VSync();
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1,
                                      SDL_RENDERER_ACCELERATED | (st.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!sdl.renderer)
    {
        log::Warn("No accelerated renderer ({}); drawing in software", SDL_GetError());
        sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl.renderer)
        return fail(SDL_GetError());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl.renderer, &info) == 0)
        log::Info("Renderer: {}{}", info.name, (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "");

    if (_options.streamInSoftware && DrawsInSoftware(sdl.renderer))
    {
        // Our picture needs only copying to the window: SDL's own software renderer does that
        // with one copy, where a software OpenGL uploads it, draws it as a quad and copies the
        // result again.
        if (SDL_GetRendererInfo(sdl.renderer, &info) == 0 && std::strcmp(info.name, "software") != 0)
        {
            SDL_DestroyRenderer(sdl.renderer);
            sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
            if (!sdl.renderer)
                return fail(SDL_GetError());
        }
        // Half the cores draw, the rest are left to the game, the audio and the display.
        const int workers = std::clamp(SDL_GetCPUCount() / 2, 1, 4);
        log::Info("The renderer draws in software: frames are drawn by the game on {} threads", workers);
        st.stream = std::make_unique<SdlStreamRenderer>(sdl.renderer, &st.glyphs, workers);
        st.drawer = st.stream.get();
    }
    else
    {
        st.gpu = std::make_unique<SdlGpuRenderer>(sdl.renderer, &st.glyphs);
        st.drawer = st.gpu.get();
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(sdl.window), 0), &mode) == 0 &&
        mode.refresh_rate > 0)
        st.refreshRate = mode.refresh_rate;
    st.UpdateSizes(_engine);
    _engine.GetInput().SetBackend(&st.input);

    if (_options.audio)
    {
        std::string why;
        if (auto device = SdlAudioBackend::Open(&why))
        {
            st.audio = device.get();
            AudioSystem::Get().SetBackend(std::move(device));
        }
        else
            log::Warn("Playing without sound: {}", why);
    }

    st.keepAwake = _engine.KeepScreenAwake();
    ApplyScreenSaver(st.keepAwake);

    _engine.SetRenderCallback(
        [this]
        {
            State& s = *_state;
            if (s.between)
            {
                s.pass.CatchStep(_engine);
                return;
            }
            const Uint64 begun = SDL_GetPerformanceCounter();
            s.pass.Render(_engine, *s.drawer);
            ++s.tally.presented;
            s.renderSeconds = static_cast<float>(Seconds(SDL_GetPerformanceCounter() - begun));
        });

    st.frequency = SDL_GetPerformanceFrequency();
    st.opened = st.last = SDL_GetPerformanceCounter();
    st.nextDeadline = st.last;
    return 0;
}

bool WindowRun::Frame()
{
    if (!_state || !_state->running)
        return false;
    State& st = *_state;
    const Uint64 start = SDL_GetPerformanceCounter();
    const int target = _engine.TargetFrameRate();
    const bool everyRefresh =
        _options.presentEveryRefresh.value_or(PlayerSettings::Current().presentEveryRefresh);
    st.between = everyRefresh && target > 0;
    st.UpdateSizes(_engine);
    if (st.audio && &AudioSystem::Get().Backend() == st.audio)
        st.audio->StartReadyVoices();
    auto stepped = [&]
    {
        ++st.frames;
        if (st.input.TakeQuit() || _engine.QuitRequested() ||
            (_options.maxFrames > 0 && st.frames >= _options.maxFrames))
            st.running = false;
    };
    if (!st.between)
    {
        const float dt = st.frames == 0 ? 1.0f / static_cast<float>(target > 0 ? target : 60)
                                        : static_cast<float>(Seconds(start - st.last));
        st.last = start;
        st.owed = 0.0;
        _engine.Step(dt);
        st.pass.Overlay().RecordFrame(dt, static_cast<float>(Seconds(SDL_GetPerformanceCounter() - start)),
                                      st.renderSeconds);
        stepped();
    }
    else
    {
        // Steps of exactly the game's length as real time builds up, so the game plays as it
        // would at its own rate; each refresh shows where things are between the last two.
        // After a hitch the game loses the time rather than running many steps to catch up.
        const double step = 1.0 / target;
        const double elapsed = st.frames == 0 ? step : Seconds(start - st.last);
        st.last = start;
        st.owed = std::min(st.owed + elapsed, static_cast<double>(Time::kMaximumDeltaTime));
        constexpr int kMostSteps = 4;
        for (int n = 0; st.owed >= step && st.running; ++n)
        {
            if (n == kMostSteps)
            {
                st.owed = 0.0;
                break;
            }
            _engine.Step(static_cast<float>(step));
            st.owed -= step;
            stepped();
        }
        const Uint64 begun = SDL_GetPerformanceCounter();
        if (st.pass.RenderBetween(_engine, *st.drawer, static_cast<float>(st.owed / step),
                                  static_cast<float>(elapsed)))
        {
            ++st.tally.presented;
            st.renderSeconds = static_cast<float>(Seconds(SDL_GetPerformanceCounter() - begun));
        }
        // The overlay's frame is the picture: its length, and the work of the steps and the drawing.
        st.pass.Overlay().RecordFrame(static_cast<float>(elapsed),
                                      static_cast<float>(Seconds(SDL_GetPerformanceCounter() - start)),
                                      st.renderSeconds);
    }

    if (st.input.TakeFocusLost() && _options.onFocusLost && _engine.GetTime().TimeScale() > 0.0f)
        _options.onFocusLost();
    if (st.input.TakeToggleFullscreen())
    {
        const bool full = (SDL_GetWindowFlags(st.sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(st.sdl.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (st.input.TakeToggleOverlay())
        st.pass.Overlay().Toggle();
    // F12 asks for the next frame; it is read back as it is shown, before the notice covers it.
    if (st.TakeCapture())
    {
        SaveShot(_engine, st.shot, st.shotError, st.pass.Notice());
        // Encoding takes a moment; the game's clock should not jump by it.
        st.last = st.nextDeadline = SDL_GetPerformanceCounter();
    }
    if (st.input.TakeScreenshot())
        st.RequestCapture();
    if (_engine.KeepScreenAwake() != st.keepAwake)
    {
        st.keepAwake = _engine.KeepScreenAwake();
        ApplyScreenSaver(st.keepAwake);
    }
    // Pictures between steps are shown on the display's refresh, whatever the game asked of
    // vsync; its own steps shown alone follow the engine's choice.
    if (const bool vsync = st.between || _engine.VSync(); vsync != st.vsync)
    {
        st.vsync = vsync;
        SDL_RenderSetVSync(st.sdl.renderer, vsync ? 1 : 0);
    }
    return st.running;
}

void WindowRun::WaitForNextFrame()
{
    if (!_state)
        return;
    State& st = *_state;
    // Frame pacing: hold to the requested rate; without one, vsync (if any) paces us. Between
    // steps the clock holds to a touch above the display's rate, so that vsync, where the
    // driver has it, is what paces. The last frame has nobody to wait for.
    const int rate = st.between ? st.refreshRate + 1 : _engine.TargetFrameRate();
    if (rate > 0 && st.running)
    {
        const Uint64 period = st.frequency / static_cast<Uint64>(rate);
        st.nextDeadline += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        // After a long hitch start counting afresh rather than rushing to catch up.
        if (st.nextDeadline + period < now)
            st.nextDeadline = now;
        WaitUntil(st.nextDeadline);
    }
    else
        st.nextDeadline = SDL_GetPerformanceCounter();
}

WindowTally WindowRun::Tally() const
{
    if (!_state)
        return {};
    WindowTally t = _state->tally;
    // Once closed, the time it was open; before, the time so far.
    if (!_state->closed)
        t.seconds = Seconds(SDL_GetPerformanceCounter() - _state->opened);
    return t;
}

bool WindowRun::StreamsFrames() const
{
    return _state && _state->stream;
}

void WindowRun::Close()
{
    if (!_state || _state->closed)
        return;
    _state->closed = true;
    _state->running = false;
    _state->tally.seconds = Seconds(SDL_GetPerformanceCounter() - _state->opened);
    _engine.Quit();
    _engine.SetRenderCallback(nullptr);
    _engine.GetInput().SetBackend(nullptr);
    AudioSystem::Get().SetBackend(nullptr);
}

// The browser's loop is BrowserLoop.cpp: it cannot wait between frames.
#if !defined(__EMSCRIPTEN__)
int RunWindowed(Engine& engine, const WindowOptions& options, std::string* error, WindowTally* tally)
{
    WindowRun run(engine, options);
    if (const int rc = run.Open(error); rc != 0)
        return rc;
    while (run.Frame())
        run.WaitForNextFrame();
    run.Close();
    if (tally)
        *tally = run.Tally();
    return 0;
}
#endif
} // namespace gm
