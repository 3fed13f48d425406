#include "platform/sdl/Window.h"

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/frame/RenderPass.h"
#include "platform/render/ScreenshotFile.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlGpuRenderer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/TtfGlyphSource.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstring>
#include <iostream>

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

int RunWindowed(Engine& engine, const WindowOptions& options, std::string* error)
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
    if (!SDL_getenv("SDL_VIDEODRIVER") && !wayland)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
    if (SDL_InitSubSystem(kSubsystems) != 0)
    {
        const std::string why = x || wayland ? std::string(SDL_GetError()) : std::string("no display found");
        SDL_QuitSubSystem(kSubsystems);
        return fail(why);
    }
    SdlSession sdl;
    // Without a display SDL quietly falls back to drivers that draw nowhere; a game window
    // nobody can see is no window, unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(requested && std::strcmp(requested, driver) == 0))
        return fail("no display found");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 320), std::max(options.height, 180), flags);
    if (!sdl.window)
        return fail(SDL_GetError());
    SDL_SetWindowMinimumSize(sdl.window, 320, 180);

    bool vsync = engine.VSync();
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1,
                                      SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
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

    TtfGlyphSource glyphs;
    SdlGpuRenderer renderer(sdl.renderer, &glyphs);
    SdlInput input;
    auto updateSizes = [&]
    {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(sdl.window, &ww, &wh);
        SDL_GetRendererOutputSize(sdl.renderer, &dw, &dh);
        input.SetSizes(ww, wh, dw, dh);
        engine.GetInput().SetScreenSize(dw, dh);
    };
    updateSizes();
    engine.GetInput().SetBackend(&input);

    SdlAudioBackend* audio = nullptr;
    if (options.audio)
    {
        std::string why;
        if (auto device = SdlAudioBackend::Open(&why))
        {
            audio = device.get();
            AudioSystem::Get().SetBackend(std::move(device));
        }
        else
            log::Warn("Playing without sound: {}", why);
    }

    // SDL holds the screen saver off for as long as it has a window; the game decides instead.
    bool keepAwake = engine.KeepScreenAwake();
    auto applyScreenSaver = [](bool hold)
    {
        if (hold)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    };
    applyScreenSaver(keepAwake);

    RenderPass pass;
    float renderSeconds = -1.0f;
    engine.SetRenderCallback(
        [&]
        {
            const Uint64 begun = SDL_GetPerformanceCounter();
            pass.Render(engine, renderer);
            renderSeconds = static_cast<float>(Seconds(SDL_GetPerformanceCounter() - begun));
        });

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 nextDeadline = last;
    int frames = 0;
    bool running = true;
    Image shot;
    std::string shotError;
    while (running)
    {
        const Uint64 start = SDL_GetPerformanceCounter();
        const int target = engine.TargetFrameRate();
        float dt = frames == 0 ? 1.0f / static_cast<float>(target > 0 ? target : 60)
                               : static_cast<float>(Seconds(start - last));
        last = start;
        updateSizes();
        if (audio && &AudioSystem::Get().Backend() == audio)
            audio->StartReadyVoices();
        engine.Step(dt);
        pass.Overlay().RecordFrame(dt, static_cast<float>(Seconds(SDL_GetPerformanceCounter() - start)),
                                   renderSeconds);
        ++frames;

        if (input.TakeQuit() || engine.QuitRequested() || (options.maxFrames > 0 && frames >= options.maxFrames))
            running = false;
        if (input.TakeFocusLost() && options.onFocusLost && engine.GetTime().TimeScale() > 0.0f)
            options.onFocusLost();
        if (input.TakeToggleFullscreen())
        {
            const bool full = (SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(sdl.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        if (input.TakeToggleOverlay())
            pass.Overlay().Toggle();
        // F12 asks for the next frame; it is read back as it is shown, before the notice covers it.
        if (renderer.TakeCapture(shot, shotError))
        {
            SaveShot(engine, shot, shotError, pass.Notice());
            // Encoding takes a moment; the game's clock should not jump by it.
            last = nextDeadline = SDL_GetPerformanceCounter();
        }
        if (input.TakeScreenshot())
            renderer.RequestCapture();
        if (engine.KeepScreenAwake() != keepAwake)
        {
            keepAwake = engine.KeepScreenAwake();
            applyScreenSaver(keepAwake);
        }
        if (engine.VSync() != vsync)
        {
            vsync = engine.VSync();
            SDL_RenderSetVSync(sdl.renderer, vsync ? 1 : 0);
        }

        // Frame pacing: hold to the requested rate; without one, vsync (if any) paces us. The last
        // frame has nobody to wait for.
        const int rate = engine.TargetFrameRate();
        if (rate > 0 && running)
        {
            const Uint64 period = frequency / static_cast<Uint64>(rate);
            nextDeadline += period;
            const Uint64 now = SDL_GetPerformanceCounter();
            // After a long hitch start counting afresh rather than rushing to catch up.
            if (nextDeadline + period < now)
                nextDeadline = now;
            WaitUntil(nextDeadline);
        }
        else
            nextDeadline = SDL_GetPerformanceCounter();
    }

    engine.Quit();
    engine.SetRenderCallback(nullptr);
    engine.GetInput().SetBackend(nullptr);
    AudioSystem::Get().SetBackend(nullptr);
    return 0;
}
} // namespace gm
