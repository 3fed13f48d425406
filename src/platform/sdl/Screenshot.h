#pragma once

#include <filesystem>
#include <string>

namespace gm
{
class Engine;

// Runs `frames` frames of the engine at 30 fps with no display and no audio device, drawing
// the last one offscreen at width × height, and writes it as a PNG. False with the reason
// in `error` (frames below 1, a file that cannot be written). The engine's render callback
// is used for the run and cleared after it.
bool RenderScreenshot(Engine& engine, int frames, const std::filesystem::path& png,
                      std::string* error = nullptr, int width = 1920, int height = 1080);
} // namespace gm
