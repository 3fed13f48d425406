// Recorded games, run from outside: a game recorded with --record and played again with
// --input ends in the same report, and a recording this build would play differently is
// refused before any frame runs.
#include "support/GravemawRun.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sys/wait.h>

namespace
{
using gravemaw_run::Gravemaw;
using gravemaw_run::ReadText;

// Turns the wait status of a finished run into its exit code, so the tests can tell a refusal (2)
// from a normal end (0).
int ExitCode(const gravemaw_run::Outcome& run)
{
    // WEXITSTATUS means something only after a normal exit. A run killed by a signal gives -1,
    // which no real exit code (0 to 255) can equal.
    return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
}

// Every test records a game of its own in SetUp, inside a temporary folder, and then feeds that
// recording, whole or altered, to a second process.
class ReplayApp : public ::testing::Test
{
protected:
    // An autoplayed game from the logo on (the menu's taps, the lift, the aim drag), recorded.
    void SetUp() override
    {
        // Seed 5, the logo scene and 2400 frames come back in the recording's first and last
        // comment lines. The report a.json is what a replay has to match.
        const auto run = Gravemaw("--headless --frames 2400 --autoplay --seed 5 --log-level off --data-dir " +
                                  (dir / "d1").string() + " --record " + recording().string() + " --report " +
                                  (dir / "a.json").string());
        // A fatal failure here keeps the test body from running on a missing recording.
        ASSERT_EQ(ExitCode(run), 0) << run.output;
    }
    std::filesystem::path recording() const { return dir / "game.txt"; }
    gm::test::TempDir dir;
};

TEST_F(ReplayApp, ARecordedGameReplaysWithoutTheBuiltInPlayerToTheSameReport)
{
    const std::string text = ReadText(recording());
    EXPECT_TRUE(std::regex_search(text, std::regex("^# gravemaw \\S+ seed 5 scene logo\n")))
        << text.substr(0, 200);
    EXPECT_NE(text.find("# gravemaw end after 2400 frames\n"), std::string::npos);
    // The leading space keeps " down Left" from matching inside "mouse-down", and the final
    // newline pins the end of the line.
    for (const char* event : {" mouse-down 0\n", " down Left\n", " touch-down 77 ", " touch-move 77 "})
        EXPECT_NE(text.find(event), std::string::npos) << event;

    // Seed, start scene and length come from the recording.
    const auto run = Gravemaw("--headless --log-level off --data-dir " + (dir / "d2").string() + " --input " +
                              recording().string() + " --report " + (dir / "b.json").string());
    ASSERT_EQ(ExitCode(run), 0) << run.output;
    const std::string a = ReadText(dir / "a.json");
    // The reports are compared as text, so even a number printed differently fails.
    EXPECT_EQ(a, ReadText(dir / "b.json"));
    const auto report = nlohmann::json::parse(a);
    EXPECT_EQ(report["scene"], "GameScene");
    // Two equal reports of a game that never got going would prove nothing, hence a minimum
    // distance.
    EXPECT_GT(report["distance"].get<double>(), 50.0);
}

TEST_F(ReplayApp, ARecordingThisBuildWouldPlayDifferentlyIsRefused)
{
    const std::string text = ReadText(recording());
    const std::string header = text.substr(0, text.find('\n'));
    struct Case
    {
        std::string header;
        std::string extraArgs;
        // The third header has both an old version and a seed that is no number. The format
        // message is expected, so the format is checked before the version.
        std::string says;
    } cases[] = {
        {"# gravemaw 0.0.1.old seed 5 scene logo", "",
         "was recorded by gravemaw 0.0.1.old, and this is gravemaw "},
        {header, "--seed 6", "--seed 6 is not the seed 5 "},
        {"# gravemaw 0.0.1.old seed five scene logo", "",
         "line 1: expected \"# gravemaw VERSION seed N scene NAME\""},
    };
    for (const Case& c : cases)
    {
        // The kept text starts at the newline, so the header brings none. The temporary stream
        // closes at the end of the statement, before the game opens the file.
        std::ofstream(dir / "other.txt") << c.header << text.substr(text.find('\n'));
        const auto run = Gravemaw("--headless --log-level off --data-dir " + (dir / "d3").string() +
                                  " --input " + (dir / "other.txt").string() + " --report " +
                                  (dir / "c.json").string() + " " + c.extraArgs);
        EXPECT_EQ(ExitCode(run), 2) << c.header;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        // The cases share this path, so a report written by one would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(dir / "c.json"));
    }
}
} // namespace
