// The history of the last runs behind the statistics chart: its file, and the chart's bars.
#include "runend/RecentRuns.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "runend/RecentRunsChart.h"
#include "scenes/RecentRunsChartBuilder.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
using gm::RecentRuns;

// Reads the raw file, so tests can compare its exact text and not just what Load makes of it.
// Without the flush, a record still queued for writing would be missed.
std::string FileText(const gm::test::TempDir& dir, const char* name = RecentRuns::kFileName)
{
    gm::WriteBehind::Shared().Flush(); // what the game left to be written
    const std::vector<uint8_t> bytes = gm::test::ReadFile(dir / name);
    return std::string(bytes.begin(), bytes.end());
}

// Puts the text in place directly, past RecentRuns and its checks, which is how damaged files are
// set up.
void WriteText(const gm::test::TempDir& dir, const std::string& text)
{
    gm::test::WriteFile(dir / RecentRuns::kFileName, std::vector<uint8_t>(text.begin(), text.end()));
}

// A folder without a file loads as an empty history. 12.344 comes back as 12.34, and a run of 0 m
// is a valid entry that is kept.
TEST(RecentRunsTest, RunsRoundTripThroughTheFileOldestFirstToTheCentimetre)
{
    gm::test::TempDir dir;
    EXPECT_TRUE(RecentRuns::Load(dir.Path()).Empty());
    for (double metres : {12.344, 0.0, 980.5})
        ASSERT_TRUE(RecentRuns::Record(dir.Path(), metres));
    EXPECT_EQ(RecentRuns::Load(dir.Path()).Distances(), (std::vector<double>{12.34, 0.0, 980.5}));
    // Short numbers a player can read, not float noise.
    EXPECT_NE(FileText(dir).find("12.34,"), std::string::npos) << FileText(dir);
}

TEST(RecentRunsTest, OnlyTheLastThirtyAreKept)
{
    RecentRuns runs;
    // Adding 1 to 32 pushes out 1 and 2, so the oldest one left is 3.
    for (int i = 1; i <= 32; ++i)
        ASSERT_TRUE(runs.Add(i));
    ASSERT_EQ(runs.Distances().size(), RecentRuns::kMaxRuns);
    EXPECT_EQ(runs.Distances().front(), 3.0);
    // A full file takes one more run by dropping its oldest.
    gm::test::TempDir dir;
    WriteText(dir, runs.ToJson().dump());
    // The file holds 3 to 32. Recording 33 drops the 3, which leaves 4 at the front and the new
    // run at the back.
    ASSERT_TRUE(RecentRuns::Record(dir.Path(), 33.0));
    const std::vector<double> kept = RecentRuns::Load(dir.Path()).Distances();
    ASSERT_EQ(kept.size(), RecentRuns::kMaxRuns);
    EXPECT_EQ(kept.front(), 4.0);
    EXPECT_EQ(kept.back(), 33.0);
}

TEST(RecentRunsTest, ImpossibleDistancesAreRefused)
{
    RecentRuns runs;
    ASSERT_TRUE(runs.Add(5.0));
    // NaN fails ordinary comparisons, so it needs a case of its own beside the negative, the too
    // large and the infinite distance.
    for (double bad :
         {std::nan(""), -0.01, RecentRuns::kMaxMetres * 2, std::numeric_limits<double>::infinity()})
    {
        EXPECT_FALSE(runs.Add(bad)) << bad;
        gm::test::TempDir dir;
        gm::test::LogCapture log;
        EXPECT_FALSE(RecentRuns::Record(dir.Path(), bad)) << bad;
        // A refused run must not even create the file.
        EXPECT_FALSE(std::filesystem::exists(dir / RecentRuns::kFileName)) << bad;
    }
    // The refusals left the earlier valid run untouched.
    EXPECT_EQ(runs.Distances(), std::vector<double>{5.0});
}

TEST(RecentRunsTest, ABadFileIsIgnoredWithOneLineAndSetAsideOnlyWhenTheNextRunReplacesIt)
{
    // One entry plus kMaxRuns more, so the list is exactly one run over the limit, with each entry
    // valid in itself.
    const std::string tooLong = []
    {
        std::string list = "{\"distances\": [1";
        for (std::size_t i = 0; i < RecentRuns::kMaxRuns; ++i)
            list += ", 1";
        return list + "]}";
    }();
    // Well-formed JSON with a valid list; the padding of 70 * 1024 = 71,680 characters makes the
    // file too large.
    const std::string oversized = "{\"distances\": [1], \"pad\": \"" + std::string(70 * 1024, 'x') + "\"}";
    // In order: cut-off JSON, an array where an object is expected, a string among the numbers, a
    // negative distance, one beyond the maximum, one run too many, and a file over the size limit.
    // One bad entry rejects the whole file; the valid 1 beside the "2" is not salvaged.
    for (const std::string& bad :
         {std::string("{\"distances\": [1, 2"), std::string("[1, 2]"),
          std::string("{\"distances\": [1, \"2\"]}"), std::string("{\"distances\": [-1]}"),
          std::string("{\"distances\": [1e300]}"), tooLong, oversized})
    {
        // Names the failing case, cut short so that the oversized text does not flood the output.
        SCOPED_TRACE(bad.substr(0, 60));
        gm::test::TempDir dir;
        WriteText(dir, bad);
        {
            // The inner scope limits this capture to Load, so the counts below are not mixed with
            // what Record logs later.
            gm::test::LogCapture log;
            EXPECT_TRUE(RecentRuns::Load(dir.Path()).Empty());
            EXPECT_EQ(log.Lines("warning").size(), 1u);
            // Together with the check above: one warning, and nothing at any other level.
            EXPECT_EQ(log.Lines().size(), 1u);
        }
        // Reading it leaves it as it was.
        EXPECT_EQ(FileText(dir), bad);

        gm::test::LogCapture log;
        // Recording starts a new history with just this run, and the damaged text moves unchanged
        // to kDamagedFileName.
        ASSERT_TRUE(RecentRuns::Record(dir.Path(), 7.5));
        EXPECT_EQ(RecentRuns::Load(dir.Path()).Distances(), std::vector<double>{7.5});
        EXPECT_EQ(FileText(dir, RecentRuns::kDamagedFileName), bad);
    }
}

TEST(RecentRunsTest, AFileThatCannotBeReadIsNotWrittenOver)
{
    gm::test::TempDir dir;
    // A directory under the file's name makes reading fail although something is there. That
    // differs from a missing file, where Record may start afresh, and from damaged text, which it
    // may set aside.
    std::filesystem::create_directories(dir / RecentRuns::kFileName);
    gm::test::LogCapture log;
    EXPECT_TRUE(RecentRuns::Load(dir.Path()).Empty());
    EXPECT_FALSE(RecentRuns::Record(dir.Path(), 3.0));
    // The refused record left what stood there in place.
    EXPECT_TRUE(std::filesystem::is_directory(dir / RecentRuns::kFileName));
}

// Builds the chart on a canvas in the test scene. The scene owns it, and the fixture keeps only a
// pointer.
class RecentRunsChartTest : public EngineTest
{
protected:
    void SetUp() override
    {
        gm::GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<gm::ui::Canvas>();
        chart = &gm::AddRecentRunsChart(canvas, 0.0f);
    }
    static float Height(const gm::ui::Image& bar)
    {
        return bar.GetGameObject().GetComponent<gm::ui::RectTransform>()->SizeDelta.y;
    }
    // Gives the active bars in the order of chart->Bars, so index 0 is the oldest run shown.
    std::vector<const gm::ui::Image*> ShownBars() const
    {
        std::vector<const gm::ui::Image*> shown;
        for (const auto& bar : chart->Bars)
            if (bar->GetGameObject().ActiveSelf())
                shown.push_back(bar.Get());
        return shown;
    }

    gm::RecentRunsChart* chart = nullptr;
};

TEST_F(RecentRunsChartTest, BarsGrowWithTheDistanceAndTheBestIsMarked)
{
    // There is one bar object for each run the history can hold; showing fewer runs hides the
    // rest.
    ASSERT_EQ(chart->Bars.size(), RecentRuns::kMaxRuns);
    RecentRuns runs;
    for (double metres : {250.0, 1000.0, 500.0, 1000.0, 0.0})
        runs.Add(metres);
    chart->Show(runs);

    const std::vector<const gm::ui::Image*> bars = ShownBars();
    ASSERT_EQ(bars.size(), 5u);
    // Oldest on the left.
    for (std::size_t i = 1; i < bars.size(); ++i)
        EXPECT_LT(bars[i - 1]->GetGameObject().GetComponent<gm::ui::RectTransform>()->AnchoredPosition.x,
                  bars[i]->GetGameObject().GetComponent<gm::ui::RectTransform>()->AnchoredPosition.x);
    // The longest run fills the plot and the others scale to it: 250 / 1000 gives a quarter, 500 /
    // 1000 a half. The 0 m run would have no height, so the minimum applies.
    const float full = chart->PlotHeight;
    EXPECT_FLOAT_EQ(Height(*bars[0]), full * 0.25f);
    EXPECT_FLOAT_EQ(Height(*bars[1]), full);
    EXPECT_FLOAT_EQ(Height(*bars[2]), full * 0.5f);
    EXPECT_FLOAT_EQ(Height(*bars[3]), full);
    EXPECT_FLOAT_EQ(Height(*bars[4]), chart->MinBarHeight); // a run of 0 m still shows
    // The run that set the best, not the one that tied it.
    for (std::size_t i = 0; i < bars.size(); ++i)
        EXPECT_EQ(bars[i]->Color == chart->BestColor, i == 1) << i;
    EXPECT_EQ(chart->BestLabel->GetText(), "BEST 1000 m");
    EXPECT_TRUE(chart->BestLabel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(chart->EmptyText->GetGameObject().ActiveSelf());

    // Shown again with a shorter history, the later bars go.
    RecentRuns one;
    // A single run is its own best, so even 40 m fills the plot and takes the best colour.
    one.Add(40.0);
    chart->Show(one);
    ASSERT_EQ(ShownBars().size(), 1u);
    EXPECT_FLOAT_EQ(Height(*ShownBars()[0]), full);
    EXPECT_EQ(ShownBars()[0]->Color, chart->BestColor);
}

TEST_F(RecentRunsChartTest, OpeningReadsTheFileAndAnEmptyHistorySaysSo)
{
    chart->Show(RecentRuns{});
    EXPECT_TRUE(ShownBars().empty());
    EXPECT_TRUE(chart->EmptyText->GetGameObject().ActiveSelf());
    EXPECT_EQ(chart->EmptyText->GetText(), "No runs yet");
    EXPECT_FALSE(chart->BestLabel->GetGameObject().ActiveSelf());

    ASSERT_TRUE(RecentRuns::Record(engine.GetPaths().dataDir, 120.0));
    ASSERT_TRUE(RecentRuns::Record(engine.GetPaths().dataDir, 60.0));
    // Reading the file is tied to opening. The chart is already active, so it has to be switched
    // off first for the second call to open it again.
    chart->GetGameObject().SetActive(false);
    chart->GetGameObject().SetActive(true);
    ASSERT_EQ(ShownBars().size(), 2u);
    // The later run is on the right: 60 / 120 is half the plot height.
    EXPECT_FLOAT_EQ(Height(*ShownBars()[1]), chart->PlotHeight * 0.5f);
}
} // namespace
