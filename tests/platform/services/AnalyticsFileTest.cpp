// The desktop analytics file: one JSON object a line, parameters in their order, capped by
// rotation, and never left with a torn line that would swallow the next event.
#include "platform/Clock.h"
#include "platform/services/JsonlAnalyticsService.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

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
        dir =
            std::filesystem::temp_directory_path() /
            ("gm-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
} // namespace
} // namespace gm
