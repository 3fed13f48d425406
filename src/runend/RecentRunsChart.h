#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"

#include <string>
#include <vector>

namespace gm
{
class RecentRuns;
namespace ui
{
class Image;
class Text;
} // namespace ui

// The statistics window's chart of the last runs: one bar per run, oldest left, heights in
// proportion to the longest, which is drawn in BestColor and named by BestLabel. The bars
// are made once (RecentRuns::kMaxRuns of them, bottom-pivoted, left to right) and re-laid
// from the history file each time the window opens; an empty history shows EmptyText.
class RecentRunsChart : public Component
{
public:
    std::vector<Handle<ui::Image>> Bars;
    Handle<ui::Text> BestLabel;
    Handle<ui::Text> EmptyText;
    // The height of the longest bar, in canvas units; a run of 0 m still shows MinBarHeight.
    float PlotHeight = 80.0f;
    float MinBarHeight = 3.0f;
    Color BarColor = Color::White();
    Color BestColor = Color::White();

    void OnEnable() override;
    // Lays the bars out for `runs`; the later bars (beyond the history) are switched off.
    void Show(const RecentRuns& runs);

private:
    std::string _label;
};
} // namespace gm
