/*
 * Builds the strip of bars for the last runs and puts a RecentRunsChart on it. The bars, the best
 * label and the empty notice are all made once here, and the chart is handed them last, when they
 * exist. The bars are listed from left to right, so their index is their slot.
 */
#include "scenes/RecentRunsChartBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "runend/RecentRuns.h"
#include "runend/RecentRunsChart.h"
#include "scenes/MenuKit.h"
#include "scenes/art/Palette.h"

namespace gm
{
namespace
{
namespace palette = art::palette;
using Align = ui::Text::Alignment;

constexpr float kRecentChartHeight = 80.0f;
constexpr float kRecentPlotWidth = 720.0f;
constexpr float kRecentSlot = kRecentPlotWidth / static_cast<float>(RecentRuns::kMaxRuns);
constexpr float kRecentBarWidth = kRecentSlot * 0.7f;
// Room above the longest bar, so it does not touch the strip's edge.
constexpr float kRecentHeadroom = 8.0f;
} // namespace

RecentRunsChart& AddRecentRunsChart(GameObject& parent, float y)
{
    GameObject& strip =
        menu::Node(parent, "RecentRuns", {0.5f, 0.5f}, {0.0f, y}, {1240.0f, kRecentChartHeight});
    menu::Label(strip, "Caption", "LAST RUNS", {-520.0f, 0.0f}, {200.0f, kRecentChartHeight}, 30.0f,
                Align::MiddleLeft, palette::kRobotShade);

    // Measured from the strip's middle, the caption covers -620 to -420, the plot -405 to 315 and
    // the best label 320 to 620, so widening one means moving its neighbour.
    GameObject& plot =
        menu::Node(strip, "Plot", {0.5f, 0.5f}, {-45.0f, 0.0f}, {kRecentPlotWidth, kRecentChartHeight});
    menu::Picture(plot, Sprite{}, palette::kMetalDark);
    GameObject& baseline =
        menu::Node(plot, "Baseline", {0.5f, 0.0f}, {0.0f, 0.0f}, {kRecentPlotWidth, 2.0f}, {0.5f, 0.0f});
    menu::Picture(baseline, Sprite{}, palette::kMetalLight);
    std::vector<Handle<ui::Image>> bars;
    bars.reserve(RecentRuns::kMaxRuns);
    for (std::size_t i = 0; i < RecentRuns::kMaxRuns; ++i)
    {
        // The middle of slot i, so the first and last bars keep the same gap to the plot's sides.
        const float x = kRecentSlot * (static_cast<float>(i) + 0.5f);
        // The height starts at 0. With the pivot at the bottom middle a bar grows only upwards,
        // from the top of the baseline.
        GameObject& bar =
            menu::Node(plot, "Bar", {0.0f, 0.0f}, {x, 2.0f}, {kRecentBarWidth, 0.0f}, {0.5f, 0.0f});
        bars.emplace_back(&menu::Picture(bar, Sprite{}, palette::kNeonCyan));
    }
    ui::Text& empty =
        menu::Label(plot, "Empty", "No runs yet", {0.0f, 0.0f}, {kRecentPlotWidth, kRecentChartHeight}, 32.0f,
                    Align::MiddleCenter, palette::kRobotShade);
    ui::Text& best = menu::Label(strip, "Best", "", {470.0f, 0.0f}, {300.0f, kRecentChartHeight}, 30.0f,
                                 Align::MiddleRight, palette::kHazard);

    return strip.AddConfigured<RecentRunsChart>(
        [&](RecentRunsChart& c)
        {
            c.Bars = std::move(bars);
            c.BestLabel = best;
            c.EmptyText = empty;
            // 80 less the 2 of the baseline and the headroom of 8 leaves 70 for the longest bar.
            c.PlotHeight = kRecentChartHeight - 2.0f - kRecentHeadroom;
            c.BarColor = palette::kNeonCyan;
            c.BestColor = palette::kHazard;
        });
}
} // namespace gm
