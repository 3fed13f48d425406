// The app-facing entry points: the screenshot path with no display, the window loop on
// SDL's dummy video driver (with F12 saving the frame), and the one-line failure when no
// window can be opened.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlStreamRenderer.h"
#include "platform/sdl/Window.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>

using namespace gm;

namespace
{
class QuitCounter : public Component
{
public:
    int* quits = nullptr;
    void OnApplicationQuit() override { ++*quits; }
};

// Sets (or, given null, removes) an environment variable for the life of the object.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name))
            _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentVariable()
    {
        if (_had)
            setenv(_name, _old.c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::string _old;
    bool _had = std::getenv(_name) != nullptr;
};

TEST_F(EngineTest, ScreenshotWritesTheLastFrameAsAPng)
{
    GameObject& cam = scene().CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    scene().CreateObject("Box").AddComponent<SpriteRenderer>().Size = {4, 4};
    const auto png = engine.GetPaths().dataDir / "shot.png";
    std::string error;
    ASSERT_TRUE(RenderScreenshot(engine, 5, png, &error, 320, 180)) << error;
    EXPECT_EQ(engine.GetTime().FrameCount(), 5u);
    std::ifstream in(png, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 320);
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 180);
    // The render callback is given back: further frames run without it.
    Frames(2);

    EXPECT_FALSE(RenderScreenshot(engine, 0, png, &error));
    EXPECT_NE(error.find("frames"), std::string::npos);
    EXPECT_FALSE(RenderScreenshot(engine, 1, engine.GetPaths().dataDir / "shot.png" / "x.png", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

// Presses F12 through SDL's own queue on one frame, as a player would.
class PressF12 : public Component
{
public:
    int onFrame = 0;
    void Update() override
    {
        if (GetEngine().GetTime().FrameCount() != static_cast<uint64_t>(onFrame))
            return;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F12;
        SDL_PushEvent(&e);
    }
};

// SDL's dummy display has only SDL's software renderer: by default the window draws with ours
// and shows the picture as one texture; asked not to, SDL's renderer draws every triangle.
// F12 saves the frame either way, and both frame-rate choices present.
TEST_F(EngineTest, F12InTheWindowSavesTheFrameUnderTheDataFolder)
{
    EnvironmentVariable driver("SDL_VIDEODRIVER", "dummy");
    GameObject& cam = scene().CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().BackgroundColor = Color::Hex(0x336699);
    auto& key = scene().CreateObject("Key").AddComponent<PressF12>();
    struct Case
    {
        bool streamInSoftware;
        bool everyRefresh;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}})
    {
        SCOPED_TRACE(std::string(c.streamInSoftware ? "our renderer" : "SDL's renderer") +
                     (c.everyRefresh ? ", every refresh" : ", steps alone"));
        std::filesystem::remove_all(engine.GetPaths().dataDir / "screenshots");
        // Steps between refreshes follow the game's rate; without one, each picture is a step.
        engine.SetTargetFrameRate(30);
        key.onFrame = static_cast<int>(engine.GetTime().FrameCount()) + 2;
        WindowOptions options;
        options.maxFrames = 6;
        options.audio = false;
        options.width = 320;
        options.height = 180;
        options.streamInSoftware = c.streamInSoftware;
        options.presentEveryRefresh = c.everyRefresh;
        const uint64_t before = engine.GetTime().FrameCount();
        WindowRun run(engine, options);
        std::string error;
        ASSERT_EQ(run.Open(&error), 0) << error;
        EXPECT_EQ(run.StreamsFrames(), c.streamInSoftware);
        while (run.Frame())
            run.WaitForNextFrame();
        run.Close();
        EXPECT_EQ(engine.GetTime().FrameCount(), before + 6) << "the limit counts the game's steps";
        if (c.everyRefresh)
            EXPECT_GE(run.Tally().presented, 1);
        else
            EXPECT_EQ(run.Tally().presented, 6);
        EXPECT_GT(run.Tally().seconds, 0.0);

        std::vector<std::filesystem::path> shots;
        for (const auto& entry :
             std::filesystem::directory_iterator(engine.GetPaths().dataDir / "screenshots"))
            shots.push_back(entry.path());
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_TRUE(shots[0].filename().string().starts_with("gravemaw-")) << shots[0];
        png_image img{};
        img.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&img, shots[0].c_str())) << img.message;
        img.format = PNG_FORMAT_RGBA;
        Image frame(static_cast<int>(img.width), static_cast<int>(img.height));
        ASSERT_TRUE(png_image_finish_read(&img, nullptr, frame.pixels.data(), 0, nullptr)) << img.message;
        ASSERT_EQ(frame.width, 320);
        ASSERT_EQ(frame.height, 180);
        // The camera's background fills the 16:9 view, opaque, and the notice is not in the picture.
        for (auto [x, y] : {std::pair{5, 5}, {160, 90}, {314, 174}, {20, 8}})
        {
            const Color px = frame.ColorAt(x, y);
            EXPECT_NEAR(px.r, 0x33 / 255.0f, 0.01f) << x << "," << y;
            EXPECT_NEAR(px.g, 0x66 / 255.0f, 0.01f);
            EXPECT_NEAR(px.b, 0x99 / 255.0f, 0.01f);
            EXPECT_EQ(px.a, 1.0f);
        }
    }
}

TEST(SoftwareRasterisers, AreToldFromGpusByTheirNames)
{
    struct Case
    {
        const char* sdl;
        const char* gl;
        bool software;
    };
    const Case cases[] = {
        {"software", "", true},
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"opengles2", "softpipe", true},
        {"opengl", "Google SwiftShader", true},
        {"opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"direct3d11", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawsInSoftware(c.sdl, c.gl), c.software) << c.sdl << " / " << c.gl;
}

TEST_F(EngineTest, WindowFailsInOneLineNamingTheHeadlessWays)
{
    EnvironmentVariable driver("SDL_VIDEODRIVER", "no-such-driver");
    std::string error;
    EXPECT_EQ(RunWindowed(engine, {}, &error), 2);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("--screenshot"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(EngineTest, WindowRefusesToDrawWhereNobodyCanSee)
{
    // With no display SDL falls back to its offscreen driver; that must count as no window.
    EnvironmentVariable noX("DISPLAY", "");
    EnvironmentVariable noWayland("WAYLAND_DISPLAY", "");
    EnvironmentVariable noDriver("SDL_VIDEODRIVER", nullptr);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver != "offscreen" && driver != "dummy")
        GTEST_SKIP() << "this machine has a real display driver without X or Wayland: " << driver;
    std::string error;
    EXPECT_EQ(RunWindowed(engine, {}, &error), 2);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

// Asks for the screen to be kept awake on frames 2 to 3 and notes SDL's screen saver state.
class ScreenSaverProbe : public Component
{
public:
    std::vector<bool> enabled;
    void Update() override
    {
        enabled.push_back(SDL_IsScreenSaverEnabled() == SDL_TRUE);
        const auto frame = enabled.size();
        GetEngine().SetKeepScreenAwake(frame >= 2 && frame <= 3);
    }
};

TEST_F(EngineTest, WindowHoldsTheScreenSaverOffOnlyWhileTheGameAsks)
{
    EnvironmentVariable driver("SDL_VIDEODRIVER", "dummy");
    auto& probe = scene().CreateObject("Probe").AddComponent<ScreenSaverProbe>();
    WindowOptions options;
    options.maxFrames = 6;
    options.audio = false;
    options.width = 320;
    options.height = 180;
    std::string error;
    ASSERT_EQ(RunWindowed(engine, options, &error), 0) << error;
    // Each request shows from the next frame on.
    EXPECT_EQ(probe.enabled, (std::vector<bool>{true, true, false, false, true, true}));
}

TEST_F(EngineTest, WindowRunsFramesAndQuitsCleanly)
{
    EnvironmentVariable driver("SDL_VIDEODRIVER", "dummy");
    int quits = 0;
    scene().CreateObject("Saver").AddComponent<QuitCounter>().quits = &quits;
    GameObject& cam = scene().CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    engine.SetTargetFrameRate(60);
    WindowOptions options;
    options.maxFrames = 4;
    options.audio = false;
    options.width = 320;
    options.height = 180;
    std::string error;
    ASSERT_EQ(RunWindowed(engine, options, &error), 0) << error;
    EXPECT_EQ(engine.GetTime().FrameCount(), 4u);
    EXPECT_EQ(quits, 1) << "closing runs the quit hooks (where \"Save\" is raised)";
    Frames(1); // input backend and render callback were given back
}
} // namespace
