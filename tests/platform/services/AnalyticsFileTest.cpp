// The desktop analytics file: one JSON object a line, parameters in their order, capped by
// rotation, and never left with a torn line that would swallow the next event.
#include "platform/Clock.h"
#include "platform/services/JsonlAnalyticsService.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace gm
{
namespace
{
using namespace std::chrono;

class AnalyticsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("gm-analytics-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::vector<std::string> Lines(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static std::string Whole(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static AnalyticsParams Params(int32_t n)
    {
        AnalyticsParams p;
        p.Set("seconds", 0.1f);
        p.Set("type", std::string("ads"));
        p.Set("n", n);
        p.Set("firstTime", true);
        return p;
    }

    std::filesystem::path dir;
    FixedClock clock{sys_days{2026y / 12 / 24} + 13h + 5min + 9s + 42ms};
};

TEST_F(AnalyticsFileTest, WritesOneObjectALineWithParametersInTheirOrder)
{
    JsonlAnalyticsService service(dir, clock);
    service.CustomEvent("gravemaw_event_player_revived", Params(7));
    service.CustomEvent("gravemaw_event_launch", {});
    const auto lines = Lines(service.FilePath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"({"event":"gravemaw_event_player_revived","params":{"seconds":0.1,"type":"ads","n":7,)"
              R"("firstTime":true},"time":"2026-12-24T13:05:09.042Z"})");
    EXPECT_EQ(lines[1], R"({"event":"gravemaw_event_launch","params":{},"time":"2026-12-24T13:05:09.042Z"})");
}

TEST_F(AnalyticsFileTest, ATornLastLineIsDroppedBeforeTheNextStartWrites)
{
    const auto file = dir / JsonlAnalyticsService::kFileName;
    // As a kill in the middle of a write leaves it.
    std::ofstream(file, std::ios::binary) << R"({"event":"a","params":{},"time":"x"})"
                                          << "\n"
                                          << R"({"event":"b","par)";
    {
        JsonlAnalyticsService service(dir, clock);
        service.CustomEvent("c", {});
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "a");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "c");

    // A file that is nothing but a torn line starts afresh.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << R"({"event":"torn)";
    {
        JsonlAnalyticsService service(dir, clock);
        service.CustomEvent("d", {});
    }
    EXPECT_EQ(Lines(file).size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Lines(file)[0])["event"], "d");
}

TEST_F(AnalyticsFileTest, PastTheCapTheFileRotatesAndBothStayValid)
{
    constexpr std::uintmax_t cap = 1000;
    JsonlAnalyticsService service(dir, clock, cap);
    for (int i = 0; i < 40; ++i)
        service.CustomEvent("gravemaw_event_ad_shown", Params(i));
    const auto current = Lines(service.FilePath());
    const auto rotated = Lines(service.RotatedFilePath());
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(rotated.empty());
    EXPECT_LE(std::filesystem::file_size(service.FilePath()), cap);
    EXPECT_LE(std::filesystem::file_size(service.RotatedFilePath()), cap);
    for (const auto* lines : {&current, &rotated})
        for (const auto& line : *lines)
            EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    // The newest event is last in the current file, and the rotated file holds those just before.
    EXPECT_EQ(nlohmann::json::parse(current.back())["params"]["n"], 39);
    EXPECT_EQ(nlohmann::json::parse(rotated.back())["params"]["n"].get<int>() + 1,
              nlohmann::json::parse(current.front())["params"]["n"].get<int>());
}

TEST_F(AnalyticsFileTest, AFolderThatCannotBeWrittenDropsEventsQuietly)
{
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    JsonlAnalyticsService service(dir / "blocker", clock);
    EXPECT_NO_THROW(service.CustomEvent("gravemaw_event_launch", {}));
    EXPECT_NO_THROW(service.CustomEvent("gravemaw_event_launch", {}));
    EXPECT_EQ(Whole(dir / "blocker"), "a file where the folder should be");
}

// The data folder going wrong mid-run: removed (the events go on in a new file where the old
// one was), a file put in its place, or a full disk. Never a crash, one warning at most.
TEST_F(AnalyticsFileTest, AFolderThatGoesWrongMidRunCostsOneWarning)
{
    const auto folder = dir / "data";
    const struct
    {
        const char* name;
        std::function<void()> breakIt;
        bool eventsLand;
    } cases[] = {
        {"removed", [&] { std::filesystem::remove_all(folder); }, true},
        {"a file in its place",
         [&]
         {
             std::filesystem::remove_all(folder);
             std::ofstream(folder) << "a file where the folder should be";
         },
         false},
        {"a full disk",
         [&]
         {
             std::filesystem::remove(folder / JsonlAnalyticsService::kFileName);
             std::filesystem::create_symlink("/dev/full", folder / JsonlAnalyticsService::kFileName);
         },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        test::LogCapture log;
        {
            JsonlAnalyticsService service(folder, clock);
            service.CustomEvent("before", Params(1));
            c.breakIt();
            for (int i = 0; i < 5; ++i)
                EXPECT_NO_THROW(service.CustomEvent("after", Params(i)));
        }
        EXPECT_EQ(log.Lines("warning").size(), 1u);
        if (c.eventsLand)
        {
            const auto lines = Lines(folder / JsonlAnalyticsService::kFileName);
            ASSERT_EQ(lines.size(), 5u);
            EXPECT_EQ(nlohmann::json::parse(lines.back())["params"]["n"], 4);
        }
        std::filesystem::remove_all(folder);
    }
}
} // namespace
} // namespace gm

namespace gm
{
namespace
{
// A process killed wherever it happens to be while it writes events (large ones, so a kill can
// cut a write short) leaves a file whose every line is valid JSON once the next start has
// written its first event. The torn line itself is pinned down by the test above; this one
// checks the whole path with real kills.
TEST_F(AnalyticsFileTest, KillingTheProcessMidWriteNeverCorruptsLaterLines)
{
    constexpr int kTrials = 8;
    const std::string bulk(512 * 1024, 'x');
    for (int trial = 0; trial < kTrials; ++trial)
    {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(reports[0]);
            JsonlAnalyticsService service(dir, clock, std::uintmax_t{1} << 40);
            for (int32_t i = 1; i <= 400; ++i)
            {
                AnalyticsParams p;
                p.Set("n", i);
                p.Set("bulk", bulk);
                service.CustomEvent("gravemaw_event_bulk", p);
                if (::write(reports[1], &i, sizeof i) != sizeof i)
                    ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(reports[1]);
        int32_t last = 0;
        while (last < 2 + trial && ::read(reports[0], &last, sizeof last) == sizeof last)
        {
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(reports[0]);

        {
            JsonlAnalyticsService next(dir, clock, std::uintmax_t{1} << 40);
            next.CustomEvent("gravemaw_event_launch", {});
        }
        const auto lines = Lines(dir / JsonlAnalyticsService::kFileName);
        ASSERT_GE(lines.size(), static_cast<std::size_t>(last) + 1);
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_TRUE(nlohmann::json::accept(lines[i])) << "line " << i << " of " << lines.size();
        EXPECT_EQ(nlohmann::json::parse(lines.back())["event"], "gravemaw_event_launch");
    }
}
} // namespace
} // namespace gm
