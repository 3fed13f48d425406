#pragma once

#include <filesystem>
#include <string>

namespace gm
{
struct WindowTally;
}

namespace gm::app
{
// The run's state after the last frame, as one JSON object (keys stay stable; later
// features add keys): status, distance, speed, timeLeft, points, coins, kills by kind, the
// hero (null, or its position, health, grounding, weapon, tier and shots fired) and every
// visible text of the HUD by its object path. A windowed run adds "window": the pictures it
// presented and the real seconds it ran.
std::string RunReportJson(const WindowTally* window = nullptr);
// Writes the report; false with the reason in `error`.
bool WriteRunReport(const std::filesystem::path& file, std::string& error,
                    const WindowTally* window = nullptr);
} // namespace gm::app
