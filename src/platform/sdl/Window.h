#pragma once

#include <functional>
#include <memory>
#include <string>

namespace gm
{
class Engine;

struct WindowOptions
{
    std::string title = "Gravemaw";
    // Size in points of the window when not fullscreen (it opens at 16:9 and can be resized).
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Stop after this many frames (0: run until the window is closed).
    int maxFrames = 0;
    // Open the audio device; without one (or with this off) sound goes to the null backend.
    bool audio = true;
    // Called when the window loses focus while the game's time runs (time scale above 0),
    // so a toggling pause cannot unpause by it.
    std::function<void()> onFocusLost;
};

// The engine in a resizable window: the game letterboxed at 16:9, F11 or Alt+Enter for
// fullscreen, F3 for the debug overlay, F12 for a screenshot (a PNG of the frame under
// "screenshots/" in the data folder, with a notice on screen), vsync where the driver has it,
// and frames paced to engine.TargetFrameRate() (0: as fast as vsync allows). Closing calls
// engine.Quit(), so the quit hooks run and "Save" is raised.
//
// One Frame() is one turn of the main loop: the window's events, the game's frame, the
// picture shown. It never waits for the next frame's time; a native loop calls
// WaitForNextFrame() between frames, a browser's animation callback calls Frame() alone.
class WindowRun
{
public:
    WindowRun(Engine& engine, WindowOptions options);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // Opens the window and wires the engine's render callback and input backend to it.
    // Returns 0, or 2 with one line for the user in `error` (naming --headless and
    // --screenshot) when no window can be opened; with `error` null the line goes to stderr.
    int Open(std::string* error = nullptr);
    // One turn of the loop; false once the run is over (the window closed, or the frame limit).
    bool Frame();
    // Sleeps until the next frame is due (at once when vsync or nothing paces the loop).
    void WaitForNextFrame();
    // Runs the engine's quit hooks and gives back the render callback and input backend.
    // Called by the destructor if not before; later calls do nothing.
    void Close();

private:
    struct State;
    Engine& _engine;
    WindowOptions _options;
    std::unique_ptr<State> _state;
};

// Runs the engine in a window until it is closed (WindowRun's loop, natively). Returns 0 after
// a normal close, or 2 as WindowRun::Open says.
int RunWindowed(Engine& engine, const WindowOptions& options, std::string* error = nullptr);
} // namespace gm
