// The game checked from outside, through its command line, as the headless checks do.
#include "platform/format/NetFormat.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Starts the built game as a child process through the shell and judges it by its exit code, its
// stderr and the files it leaves in `dir`, a folder made for each test and removed after it.
class CommandLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() /
              ("gravemaw-cli-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game in the game scene with `args` (a plain start opens on the logo); returns
    // its exit code, with stderr in `errors`.
    int Run(const std::string& args, std::string* errors = nullptr)
    {
        // All runs of one test share this data folder, so a second run sees the save of the first
        // unless the test deletes it in between.
        return Execute("--scene GameScene --data-dir " + (dir / "data").string() + " " + args, errors);
    }
    // Runs one of the save-file commands with its output in `out`.
    int RunSaveCommand(const std::string& args, const fs::path& out) { return Execute(args, nullptr, out); }
    int Execute(const std::string& args, std::string* errors, const fs::path& out = "/dev/null")
    {
        const fs::path err = dir / "stderr.txt";
        const std::string command = std::string(GRAVEMAW_BINARY_DIR) + "/src/gravemaw " + args + " >" +
                                    out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        if (errors)
            *errors = Read(err);
        // std::system returns a wait status, not the exit code, so it has to be unpacked. -1 can't
        // be mistaken for an exit code, which lies in 0 to 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that can't be opened reads as an empty string, so two missing reports would compare
    // equal; parsing the empty text then throws, which still fails the test.
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

TEST_F(CommandLineTest, AnAutoplayedRunReportsTheSameBytesEveryTime)
{
    // 900 frames are 30 s at 30 a second, and the timer starts at 60 s, hence the lower bound of
    // 30 below.
    const std::string args = "--headless --frames 900 --autoplay --seed 12 --report ";
    ASSERT_EQ(Run(args + (dir / "a.json").string()), 0);
    ASSERT_EQ(Run(args + (dir / "b.json").string()), 0);
    const std::string a = Read(dir / "a.json");
    EXPECT_EQ(a, Read(dir / "b.json"));

    const auto report = nlohmann::json::parse(a);
    for (const char* key :
         {"status", "distance", "speed", "timeLeft", "points", "coins", "kills", "hero", "hud"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_EQ(report["status"], "GameInProgress");
    // 30 s of the timer have run; kills can only have pushed it back.
    EXPECT_GE(report["timeLeft"].get<double>(), 30.0);
    ASSERT_TRUE(report["hero"].is_object());
    EXPECT_EQ(report["hero"]["weapon"], "Pistol");
    EXPECT_GT(report["hero"]["shotsFired"].get<int>(), 0);
    EXPECT_EQ(report["hud"]["HUD/HudCanvas/Root/Timer"],
              gm::NetFormat::ToString(report["timeLeft"].get<double>(), "0.000"));
}

TEST_F(CommandLineTest, AScriptedLiftIsReplayedAndABadScriptStopsBeforeAnyFrame)
{
    // The unnamed stream is destroyed at the end of the statement, so the script is on disk and
    // closed before the game starts.
    std::ofstream(dir / "lift.txt") << "# hold the lift once the run is on\n130 down Left\n";
    // The key goes down at frame 130 and has no release, so the robot is still lifting when the
    // 150 frames are over and the report is written.
    ASSERT_EQ(Run("--headless --frames 150 --seed 1 --input " + (dir / "lift.txt").string() + " --report " +
                  (dir / "r.json").string()),
              0);
    const auto report = nlohmann::json::parse(Read(dir / "r.json"));
    EXPECT_EQ(report["hero"]["grounded"], false);
    EXPECT_GT(report["hero"]["y"].get<double>(), -3.0);

    std::ofstream(dir / "bad.txt") << "130 down Left\n140 hold Left\n";
    std::string errors;
    EXPECT_EQ(Run("--headless --frames 10 --input " + (dir / "bad.txt").string() + " --report " +
                      (dir / "none.json").string(),
                  &errors),
              2);
    EXPECT_NE(errors.find("line 2"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir / "none.json"));
}
} // namespace

namespace
{
// Whole games in one process: deaths, the revive screen's countdown, the results and retries,
// with every finished run booked into the save on disk.
TEST_F(CommandLineTest, AutoplayPlaysWholeGamesAndBooksThemIntoTheSave)
{
    const std::string args = "--headless --frames 12000 --autoplay --seed 5 --report ";
    ASSERT_EQ(Run(args + (dir / "a.json").string()), 0);
    const fs::path save = dir / "data" / "save.dat";
    ASSERT_TRUE(fs::exists(save));
    ASSERT_EQ(RunSaveCommand("save show " + save.string(), dir / "save.json"), 0);
    // Without this the second game would start from a save with finished runs, which adds the
    // boost panel's wait to the start and carries the attempts over. The save has to be shown
    // before it is deleted.
    fs::remove_all(dir / "data");
    ASSERT_EQ(Run(args + (dir / "b.json").string()), 0);
    const std::string a = Read(dir / "a.json");
    EXPECT_EQ(a, Read(dir / "b.json")) << "the same seed plays the same games";

    const auto report = nlohmann::json::parse(a);
    const int runs = report["runsFinished"].get<int>();
    EXPECT_GE(runs, 1);
    for (const char* kind : {"free", "owned", "coins", "advert", "advertWeapon"})
        EXPECT_TRUE(report["revives"].contains(kind)) << kind;
    EXPECT_EQ(report["save"]["Attempts"], runs);
    EXPECT_GE(report["save"]["topTen"].size(), 1u);
    // Deaths are summed over all killers. A finished run may book one death at most, so the sum
    // can fall short of the runs but not pass them.
    int deaths = 0;
    for (const auto& [killer, count] : report["save"]["KilledBy"].items())
        deaths += count.get<int>();
    EXPECT_GE(deaths, 1);
    EXPECT_LE(deaths, runs);

    const auto saved = nlohmann::json::parse(Read(dir / "save.json"));
    EXPECT_EQ(saved["Attempts"], runs);
}
} // namespace
