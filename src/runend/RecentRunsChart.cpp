/*
 * Draws the recent runs as bars each time the chart is enabled. OnEnable loads the history from
 * the data folder and Show fits it to the existing bars, so distance i lands on bar i and surplus
 * bars are switched off.
 */
#include "runend/RecentRunsChart.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/format/NetFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "runend/RecentRuns.h"

#include <algorithm>

namespace gm
{
void RecentRunsChart::OnEnable()
{
    Show(RecentRuns::Load(GetEngine().GetPaths().dataDir));
}

void RecentRunsChart::Show(const RecentRuns& runs)
{
    const std::vector<double>& distances = runs.Distances();
    const double best = runs.Best();
    const std::size_t bestIndex = runs.BestIndex();
    for (std::size_t i = 0; i < Bars.size(); ++i)
    {
        ui::Image* bar = Bars[i].Get();
        if (!bar)
            continue;
        const bool shown = i < distances.size();
        bar->GetGameObject().SetActive(shown);
        if (!shown)
            continue;
        // With a best of 400 m and a plot height of 80, a run of 100 m gets 20 units. A best of 0
        // would divide by zero, so each share is then 0 and MinBarHeight applies.
        const float share = best > 0.0 ? static_cast<float>(distances[i] / best) : 0.0f;
        if (auto* rect = bar->GetGameObject().GetComponent<ui::RectTransform>())
            rect->SizeDelta.y = std::max(MinBarHeight, PlotHeight * share);
        bar->Color = i == bestIndex ? BestColor : BarColor;
    }
    if (ui::Text* empty = EmptyText.Get())
        empty->GetGameObject().SetActive(runs.Empty());
    if (ui::Text* label = BestLabel.Get())
    {
        label->GetGameObject().SetActive(!runs.Empty());
        NetFormat::FormatTo(_label, "BEST {0:0} m", best);
        label->SetText(_label);
    }
}
} // namespace gm
