// What a windowed run adds to its report: the pictures it presented and the real seconds it
// ran, on SDL's dummy display (no X needed), for both frame-rate choices.
#include "support/GravemawRun.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace
{
using gravemaw_run::Gravemaw;
using gravemaw_run::ReadText;

TEST(WindowReportApp, AWindowedRunReportsWhatItPresentedAndHowLongItRan)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("gravemaw-app-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto report = dir / "report.json";
    auto run = [&](const std::string& args)
    {
        std::filesystem::remove(report);
        const gravemaw_run::Outcome outcome =
            Gravemaw("--scene GameScene --autoplay --seed 5 --frames 20 --log-level warn --data-dir " +
                     (dir / "data").string() + " --report " + report.string() + " " + args);
        EXPECT_EQ(outcome.status, 0) << args << "\n" << outcome.output;
        return nlohmann::json::parse(ReadText(report), nullptr, false);
    };

    // A headless run has no window to tell of.
    EXPECT_FALSE(run("--headless").contains("window"));

    const char* old = std::getenv("SDL_VIDEODRIVER");
    const std::string kept = old ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Showing the steps alone: one picture a step.
    const nlohmann::json steps = run("--fps 30");
    // Every refresh: at least the one after the last step; how many more depends on the clock.
    const nlohmann::json refreshes = run("--fps display");
    if (old)
        setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");

    ASSERT_TRUE(steps.contains("window")) << steps.dump();
    EXPECT_EQ(steps["window"]["presented"], 20);
    EXPECT_GT(steps["window"]["seconds"].get<double>(), 0.0);
    ASSERT_TRUE(refreshes.contains("window")) << refreshes.dump();
    EXPECT_GE(refreshes["window"]["presented"].get<int>(), 1);
    EXPECT_GT(refreshes["window"]["seconds"].get<double>(), 0.0);
    std::filesystem::remove_all(dir);
}
} // namespace
