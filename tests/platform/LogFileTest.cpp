// The log file: what is logged reaches it at the level asked for, it keeps what earlier runs
// wrote, rolls over into a few capped files, and a file that cannot be opened leaves the
// terminal logging on its own.
#include "platform/Log.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/ostream_sink.h>
#include <sstream>
#include <unistd.h>

using namespace gm;

namespace
{
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A quiet terminal (captured in `terminal`) and a fresh folder; the log file is closed and
// the game's logger and level given back afterwards.
class LogFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _previous = spdlog::default_logger();
        auto logger = std::make_shared<spdlog::logger>(
            "test", std::make_shared<spdlog::sinks::ostream_sink_mt>(terminal));
        spdlog::set_default_logger(logger);
        log::SetLevel("info");
        dir = std::filesystem::temp_directory_path() / ("gravemaw-log-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        log::CloseLogFile();
        spdlog::set_default_logger(_previous);
        log::SetLevel("info");
        std::filesystem::remove_all(dir);
    }

    std::ostringstream terminal;
    std::filesystem::path dir;

private:
    std::shared_ptr<spdlog::logger> _previous;
};

TEST_F(LogFileTest, GetsWhatTheTerminalGetsAtTheChosenLevel)
{
    std::string error;
    ASSERT_TRUE(log::LogToFile(dir / "gravemaw.log", "Gravemaw 9.9 starts", &error)) << error;
    log::SetLevel("warn");
    log::Info("too chatty for warn");
    log::Warn("a warning of {}", 42);
    log::SetLevel("debug");
    log::Debug("now debug shows");
    // Written out at once: a crash right after must not lose the last lines.
    const std::string text = ReadText(dir / "gravemaw.log");
    log::CloseLogFile();
    log::Error("after closing");

    EXPECT_NE(text.find("Gravemaw 9.9 starts"), std::string::npos);
    EXPECT_NE(text.find("a warning of 42"), std::string::npos);
    EXPECT_NE(text.find("now debug shows"), std::string::npos);
    EXPECT_EQ(text.find("too chatty"), std::string::npos);
    EXPECT_EQ(ReadText(dir / "gravemaw.log"), text) << "closed means closed";

    const std::string shown = terminal.str();
    EXPECT_NE(shown.find("a warning of 42"), std::string::npos);
    EXPECT_NE(shown.find("after closing"), std::string::npos);
    EXPECT_EQ(shown.find("too chatty"), std::string::npos);
    EXPECT_EQ(shown.find("Gravemaw 9.9 starts"), std::string::npos) << "the banner is for the file alone";
}

TEST_F(LogFileTest, KeepsEarlierRunsAndRollsOverIntoAFewCappedFiles)
{
    ASSERT_TRUE(log::LogToFile(dir / "gravemaw.log", "first run"));
    log::Info("from the first run");
    ASSERT_TRUE(log::LogToFile(dir / "gravemaw.log", "second run"));
    log::Info("from the second run");
    const std::string both = ReadText(dir / "gravemaw.log");
    EXPECT_NE(both.find("from the first run"), std::string::npos);
    EXPECT_NE(both.find("from the second run"), std::string::npos);

    // Several megabytes: enough to roll over more often than files are kept.
    const std::string filler(200, 'x');
    for (int i = 0; i < 20000; ++i)
        log::Info("line {} {}", i, filler);
    log::Info("the very last line");
    log::CloseLogFile();

    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
    {
        ++files;
        EXPECT_LE(entry.file_size(), log::kLogFileBytes) << entry.path();
    }
    EXPECT_EQ(files, static_cast<int>(log::kLogFiles));
    EXPECT_TRUE(std::filesystem::exists(dir / "gravemaw.1.log"));
    EXPECT_TRUE(std::filesystem::exists(dir / "gravemaw.2.log"));
    EXPECT_NE(ReadText(dir / "gravemaw.log").find("the very last line"), std::string::npos);
    EXPECT_EQ(ReadText(dir / "gravemaw.2.log").find("from the first run"), std::string::npos)
        << "the oldest lines are dropped";
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedLeavesTheTerminalLogging)
{
    std::ofstream(dir / "not-a-folder") << "x";
    std::string error;
    EXPECT_FALSE(log::LogToFile(dir / "not-a-folder" / "gravemaw.log", "never", &error));
    EXPECT_NE(error.find("gravemaw.log"), std::string::npos) << error;
    log::Warn("still heard");
    EXPECT_NE(terminal.str().find("still heard"), std::string::npos);
}
// A log file that stops taking lines mid-run (a full disk; its folder replaced while the game
// runs, found when the file rolls over) costs the file, not the game: one warning on the
// terminal, nothing on stderr per line, and the terminal goes on.
TEST_F(LogFileTest, AFileThatStopsTakingLinesCostsOneWarning)
{
    const struct
    {
        const char* name;
        std::function<std::filesystem::path(const std::filesystem::path&)> setUp, breakIt;
    } cases[] = {
        {"a full disk",
         [](const std::filesystem::path& d)
         {
             std::filesystem::create_symlink("/dev/full", d / "gravemaw.log");
             return d / "gravemaw.log";
         },
         [](const std::filesystem::path&) { return std::filesystem::path(); }},
        {"the folder replaced by a file",
         [](const std::filesystem::path& d)
         {
             std::filesystem::create_directories(d / "logs");
             return d / "logs" / "gravemaw.log";
         },
         [](const std::filesystem::path& d)
         {
             std::filesystem::remove_all(d / "logs");
             std::ofstream(d / "logs") << "not a folder";
             return std::filesystem::path();
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        terminal.str("");
        std::string error;
        ASSERT_TRUE(log::LogToFile(c.setUp(dir), "this run", &error)) << error;
        c.breakIt(dir);
        ::testing::internal::CaptureStderr();
        // Past the roll-over size, so the file is reopened.
        const std::string filler(200, 'x');
        for (int i = 0; i < 6000; ++i)
            log::Info("line {} {}", i, filler);
        log::CloseLogFile();
        const std::string stderrText = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(stderrText, "");
        const std::string shown = terminal.str();
        EXPECT_NE(shown.find("line 5999 "), std::string::npos) << "the terminal goes on";
        int warnings = 0;
        for (auto at = shown.find("Logging to the terminal only"); at != std::string::npos;
             at = shown.find("Logging to the terminal only", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, 1);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}
} // namespace
