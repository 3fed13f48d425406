#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    // Show every refresh of the display, drawn between the game's steps (true), or the steps
    // alone (false); unset, the player's setting decides, frame by frame.
    std::optional<bool> presentEveryRefresh;
    // Where SDL's renderer draws on the CPU, draw with our own and show the picture as one
    // texture (off: SDL's renderer draws every triangle, as on a GPU).
    bool streamInSoftware = true;
    // Called when the window loses focus while the game's time runs (time scale above 0),
    // so a toggling pause cannot unpause by it.
    std::function<void()> onFocusLost;
};

// What a window did: pictures shown and the real seconds it was open.
struct WindowTally
{
    int presented = 0;
    double seconds = 0.0;
};

// The engine in a resizable window: the game letterboxed at 16:9, F11 or Alt+Enter for
// fullscreen, F3 for the debug overlay, F12 for a screenshot (a PNG of the frame under
// "screenshots/" in the data folder, with a notice on screen). Closing calls engine.Quit(), so
// the quit hooks run and "Save" is raised.
//
// The game steps at engine.TargetFrameRate() (0: once a picture, as fast as the display
// allows). Showing every refresh, the window takes those steps on a fixed clock and draws each
// refresh between the last two (with vsync); showing steps alone, it draws each step as it is
// and holds to the rate by the clock, with vsync as the engine asks.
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

    WindowTally Tally() const;
    // Whether frames are drawn by our own renderer and shown as one texture.
    bool StreamsFrames() const;

private:
    struct State;
    Engine& _engine;
    WindowOptions _options;
    std::unique_ptr<State> _state;
};

// Runs the engine in a window until it is closed (WindowRun's loop, natively). Returns 0 after
// a normal close, or 2 as WindowRun::Open says; `tally` gets what the window did.
int RunWindowed(Engine& engine, const WindowOptions& options, std::string* error = nullptr,
                WindowTally* tally = nullptr);

// A message box for a problem that stops the game before its window opens; nothing where no
// display can be had (the line on the terminal says it there).
void ShowErrorBox(std::string_view title, std::string_view message);
} // namespace gm
