#pragma once

#include <functional>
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
    // Called when the window loses focus while the game's time runs (time scale above 0),
    // so a toggling pause cannot unpause by it.
    std::function<void()> onFocusLost;
};

// Runs the engine in a resizable window until it is closed: the game letterboxed at 16:9,
// F11 or Alt+Enter for fullscreen, F3 for the debug overlay, F12 for a screenshot (a PNG of
// the frame under "screenshots/" in the data folder, with a notice on screen), vsync where
// the driver has it, and frames paced to engine.TargetFrameRate() (0: as fast as vsync allows). Closing calls
// engine.Quit(), so the quit hooks run and "Save" is raised.
//
// Returns 0 after a normal close. When no window can be opened, returns 2 with one line
// for the user in `error` (naming --headless and --screenshot); with `error` null the line
// goes to stderr. The engine's render callback and input backend are set for the run and
// cleared after it.
int RunWindowed(Engine& engine, const WindowOptions& options, std::string* error = nullptr);

// A message box for a problem that stops the game before its window opens; nothing where no
// display can be had (the line on the terminal says it there).
void ShowErrorBox(std::string_view title, std::string_view message);
} // namespace gm
