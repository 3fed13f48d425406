/*
 * Steps the engine a fixed number of frames without a window and saves the picture of the last one
 * as a PNG. Bad arguments are refused before the engine is stepped, and each failure goes through
 * one helper that fills in the reason.
 */
#include "platform/sdl/Screenshot.h"

#include "platform/core/Engine.h"
#include "platform/frame/RenderPass.h"
#include "platform/render/PngWriter.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlKeyNames.h"

namespace gm
{
bool RenderScreenshot(Engine& engine, int frames, const std::filesystem::path& png, std::string* error,
                      int width, int height)
{
    InstallSdlKeyNames();
    auto fail = [&](std::string why)
    {
        if (error)
            *error = std::move(why);
        return false;
    };
    if (frames < 1)
        return fail("the number of frames must be at least 1");
    if (width < 16 || height < 16 || width > 8192 || height > 8192)
        return fail("the screenshot size must be between 16 and 8192 pixels a side");

    Offscreen offscreen(width, height);
    RenderPass pass;
    engine.GetInput().SetScreenSize(width, height);
    int frame = 0;
    // Only the frame that is kept is drawn: software drawing is the slow part of a run.
    engine.SetRenderCallback(
        [&]
        {
            // With frames at 3 the counter runs 0, 1, 2, and only 2 draws.
            if (frame == frames - 1)
                pass.Render(engine, offscreen.Renderer());
        });
    for (; frame < frames; ++frame)
        engine.Step(1.0f / 30.0f);
    // The callback refers to locals of this function, so it must be gone before they are.
    engine.SetRenderCallback(nullptr);

    std::string why;
    if (!WritePng(png, offscreen.Frame(), &why))
        return fail("cannot write " + png.string() + ": " + why);
    return true;
}
} // namespace gm
