// The game binary's log file, run from outside as a player would: it lands in the data
// folder with --log-level holding for it, and a folder that cannot take it costs one
// warning line, not the run.
#include "support/GravemawRun.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
using gravemaw_run::Gravemaw;
using gravemaw_run::Outcome;
using gravemaw_run::ReadText;

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class LogFileApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("gravemaw-app-log-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(LogFileApp, LandsInTheDataFolderAtTheChosenLevel)
{
    const std::string common = "--headless --frames 3 --seed 4 --data-dir " + dir.string();
    const Outcome run = Gravemaw(common);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = ReadText(dir / "gravemaw.log");
    EXPECT_EQ(Count(text, "[info] Gravemaw "), 1) << text;
    EXPECT_EQ(run.output.find("Gravemaw "), std::string::npos) << "the start line is for the file alone";

    const Outcome quiet = Gravemaw(common + " --log-level off");
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(ReadText(dir / "gravemaw.log"), text) << "off means off in the file too";
    EXPECT_EQ(Gravemaw(common).status, 0);
    EXPECT_EQ(Count(ReadText(dir / "gravemaw.log"), "[info] Gravemaw "), 2) << "runs append";
}

TEST_F(LogFileApp, AFolderThatCannotTakeItCostsOneWarning)
{
    // A folder where the file should be: it cannot be opened for writing, even by root.
    std::filesystem::create_directories(dir / "gravemaw.log");
    const Outcome run = Gravemaw("--headless --frames 3 --seed 4 --data-dir " + dir.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("status="), std::string::npos) << run.output;
    EXPECT_EQ(Count(run.output, "[warning]"), 1) << run.output;
    EXPECT_NE(run.output.find("Logging to the terminal only"), std::string::npos) << run.output;
}

// A data folder that cannot even be made (a file where its parent should be): the game runs
// all the same, each file that cannot be written says so once, and no save is taken for damaged.
TEST_F(LogFileApp, ADataFolderThatCannotBeMadeCostsTheFilesNotTheGame)
{
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    const Outcome run =
        Gravemaw("--headless --frames 30 --seed 4 --data-dir " + (dir / "file" / "data").string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("status="), std::string::npos) << run.output;
    EXPECT_EQ(Count(run.output, "Cannot create the data folder"), 1) << run.output;
    EXPECT_EQ(Count(run.output, "Logging to the terminal only"), 1) << run.output;
    EXPECT_LE(Count(run.output, "Analytics:"), 1) << run.output;
    EXPECT_EQ(Count(run.output, "damaged"), 0) << run.output;
}
} // namespace
