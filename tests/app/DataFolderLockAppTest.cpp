// One game per data folder, with two game processes: a second start on a folder in use says so
// in one line and exits non-zero without touching the save, `save show` still reads it, and
// the lock goes with a killed game.
#include "platform/files/DataFolderLock.h"
#include "support/GravemawRun.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using gravemaw_run::Gravemaw;

// A game that runs until it is killed, on `dir`.
pid_t StartLongGame(const std::filesystem::path& dir)
{
    const std::string game = std::string(GRAVEMAW_BINARY_DIR) + "/src/gravemaw";
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::execl(game.c_str(), game.c_str(), "--headless", "--frames", "100000000", "--scene", "MainMenu",
                "--seed", "3", "--log-level", "off", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Waits for the first game to hold the folder (a bound only against a game that never starts).
bool HeldByAnother(const std::filesystem::path& dir, pid_t game)
{
    for (int i = 0; i < 3000; ++i)
    {
        if (gm::DataFolderLock::InUse(dir))
            return true;
        if (::waitpid(game, nullptr, WNOHANG) == game)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(DataFolderLockApp, ASecondGameOnAFolderInUseStopsAndTheLockGoesWithAKilledGame)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("gravemaw-app-lock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto sample = std::filesystem::path(GRAVEMAW_TEST_DATA).parent_path().parent_path() / "scripts" /
                        "data" / "soak-save.json";
    ASSERT_EQ(Gravemaw("save write " + sample.string() + " " + (dir / "save.dat").string()).status, 0);
    const pid_t first = StartLongGame(dir);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(HeldByAnother(dir, first)) << "the first game holds its folder";

    const std::string saved = gravemaw_run::ReadText(dir / "save.dat");
    const auto second = Gravemaw("--headless --frames 3 --seed 4 --autoplay --data-dir " + dir.string());
    EXPECT_TRUE(WIFEXITED(second.status) && WEXITSTATUS(second.status) == 1) << second.status;
    EXPECT_NE(second.output.find("in use by another Gravemaw"), std::string::npos) << second.output;
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
    EXPECT_EQ(gravemaw_run::ReadText(dir / "save.dat"), saved);

    // Beside the running game the save can be read, not written.
    const auto shown = Gravemaw("save show " + (dir / "save.dat").string());
    EXPECT_EQ(shown.status, 0) << shown.output;
    EXPECT_NE(shown.output.find("\"Attempts\""), std::string::npos) << shown.output;
    const auto json = dir / "edit.json";
    std::ofstream(json) << shown.output;
    const auto written = Gravemaw("save write " + json.string() + " " + (dir / "save.dat").string());
    EXPECT_NE(written.status, 0) << written.output;

    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_FALSE(gm::DataFolderLock::InUse(dir));
    const auto after = Gravemaw("--headless --frames 3 --seed 4 --log-level off --data-dir " + dir.string());
    EXPECT_EQ(after.status, 0) << after.output;
    std::filesystem::remove_all(dir);
}
} // namespace
