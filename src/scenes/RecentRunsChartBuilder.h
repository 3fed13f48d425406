#pragma once

namespace gm
{
class GameObject;
class RecentRunsChart;

// The chart of the last runs for the statistics window: a 1240 × 80 strip centred `y` above
// the middle of `parent`, with its caption on the left and the best run's distance on the
// right. Returns the chart, which reads the history whenever the window opens.
RecentRunsChart& AddRecentRunsChart(GameObject& parent, float y);
} // namespace gm
