// Screenshots taken in the game: names by local date and time that never overwrite one
// another, the file under the data folder, and the notice that says so on screen.
#include "platform/render/ScreenshotFile.h"

#include "platform/frame/RenderPass.h"
#include "platform/sdl/Offscreen.h"
#include "support/EngineFixture.h"
#include "support/PixelProbe.h"

#include <fstream>
#include <gtest/gtest.h>
#include <png.h>

using namespace gm;
using namespace std::chrono;

namespace
{
local_seconds At(int y, unsigned mo, unsigned d, int h, int mi, int s)
{
    return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

class ScreenshotFileTest : public EngineTest
{
protected:
    const std::filesystem::path& Data() { return engine.GetPaths().dataDir; }
};

TEST_F(ScreenshotFileTest, NamesByLocalDateAndTimeAndCountsUpWithinASecond)
{
    struct Case
    {
        local_seconds taken;
        const char* name;
    };
    const Case cases[] = {
        {At(2026, 12, 23, 23, 59, 1), "gravemaw-2026-12-23_23-59-01.png"},
        {At(2027, 1, 2, 3, 4, 5), "gravemaw-2027-01-02_03-04-05.png"},
        {At(2026, 12, 31, 0, 0, 0), "gravemaw-2026-12-31_00-00-00.png"},
    };
    const auto folder = Data() / "shots";
    for (const Case& c : cases)
        EXPECT_EQ(NextScreenshotPath(folder, c.taken), folder / c.name);

    const Image frame(8, 4, 0xFF3366CCu);
    const local_seconds now = At(2026, 12, 23, 23, 59, 1);
    const char* expected[] = {"screenshots/gravemaw-2026-12-23_23-59-01.png",
                              "screenshots/gravemaw-2026-12-23_23-59-01-2.png",
                              "screenshots/gravemaw-2026-12-23_23-59-01-3.png"};
    for (const char* name : expected)
    {
        std::filesystem::path saved;
        std::string error;
        ASSERT_TRUE(SaveScreenshot(frame, Data(), now, saved, &error)) << error;
        EXPECT_EQ(saved.generic_string(), name);
        EXPECT_TRUE(std::filesystem::is_regular_file(Data() / saved));
    }
    std::filesystem::path saved;
    ASSERT_TRUE(SaveScreenshot(frame, Data(), now + seconds{1}, saved));
    EXPECT_EQ(saved.filename(), "gravemaw-2026-12-23_23-59-02.png") << "a new second starts afresh";

    // What was written is the frame.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, (Data() / expected[1]).c_str())) << img.message;
    img.format = PNG_FORMAT_RGBA;
    Image back(static_cast<int>(img.width), static_cast<int>(img.height));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, back.pixels.data(), 0, nullptr)) << img.message;
    EXPECT_EQ(back.pixels, frame.pixels);
}

TEST_F(ScreenshotFileTest, FailuresAreReportedNotWritten)
{
    std::filesystem::create_directories(Data());
    std::filesystem::path saved = "untouched";
    std::string error;
    EXPECT_FALSE(SaveScreenshot(Image(), Data(), At(2026, 1, 1, 0, 0, 0), saved, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(saved, "untouched");
    EXPECT_TRUE(std::filesystem::is_empty(Data() / kScreenshotFolder));

    // A file where the screenshots folder should be.
    std::filesystem::remove_all(Data() / kScreenshotFolder);
    std::ofstream(Data() / kScreenshotFolder) << "not a folder";
    error.clear();
    EXPECT_FALSE(SaveScreenshot(Image(4, 4), Data(), At(2026, 1, 1, 0, 0, 0), saved, &error));
    EXPECT_NE(error.find(kScreenshotFolder), std::string::npos) << error;
}

TEST_F(ScreenshotFileTest, NoticeShowsOnTopForASecondEvenWhilePaused)
{
    Offscreen off(640, 360);
    ASSERT_TRUE(off.Glyphs().Ok()) << off.Glyphs().Error();
    PixelProbe probe{off.Renderer()};
    RenderPass pass;
    engine.SetRenderCallback([&] { pass.Render(engine, off.Renderer()); });
    // No camera: the view is one flat colour, so anything else in the top left is the notice.
    const Rect topLeft{0, 300, 640, 60};
    auto inked = [&] { return probe.Count(topLeft, [](const Color& c) { return c.r + c.g + c.b > 1.5f; }); };
    Frames(1);
    ASSERT_EQ(inked(), 0);

    engine.GetTime().SetTimeScale(0.0f);
    pass.Notice().Show("Screenshot saved: screenshots/gravemaw-2026-12-23_23-59-01.png");
    Frames(1);
    EXPECT_GT(inked(), 100) << "the text is drawn";
    EXPECT_EQ(probe.Count({0, 0, 640, 250}, [](const Color& c) { return c.r + c.g + c.b > 1.5f; }), 0)
        << "only at the top";
    Frames(28); // 29 frames of 1/30 s: still inside the second
    EXPECT_GT(inked(), 100);
    Frames(2);
    EXPECT_EQ(inked(), 0) << "gone after a second";
    EXPECT_FALSE(pass.Notice().Visible());
    engine.SetRenderCallback(nullptr);
}

// What the game posts to the engine ("Progress cannot be saved: ...") is drawn the same way,
// for as long as it asked, and a later post replaces one not yet shown.
TEST_F(ScreenshotFileTest, NoticesPostedToTheEngineShowOnTheNextFrameForTheirTime)
{
    Offscreen off(640, 360);
    ASSERT_TRUE(off.Glyphs().Ok()) << off.Glyphs().Error();
    PixelProbe probe{off.Renderer()};
    RenderPass pass;
    engine.SetRenderCallback([&] { pass.Render(engine, off.Renderer()); });
    const Rect topLeft{0, 300, 640, 60};
    auto inked = [&] { return probe.Count(topLeft, [](const Color& c) { return c.r + c.g + c.b > 1.5f; }); };

    engine.Notices().Post("an older line nobody saw");
    engine.Notices().Post("Progress cannot be saved: the disk is full", 2.0f);
    Frames(1);
    EXPECT_EQ(pass.Notice().Text(), "Progress cannot be saved: the disk is full");
    EXPECT_GT(inked(), 100);
    EXPECT_FALSE(engine.Notices().HasWaiting());
    Frames(58); // 59 frames of 1/30 s: inside the two seconds
    EXPECT_GT(inked(), 100);
    Frames(3);
    EXPECT_EQ(inked(), 0);
    engine.SetRenderCallback(nullptr);
}
} // namespace
