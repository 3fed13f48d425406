#pragma once

#include <filesystem>
#include <string>

namespace gm::app
{
// The run's state after the last frame, as one JSON object (keys stay stable; later
// features add keys): status, distance, speed, timeLeft, points, coins, kills by kind, the
// hero (null, or its position, health, grounding, weapon, tier and shots fired) and every
// visible text of the HUD by its object path.
std::string RunReportJson();
// Writes the report; false with the reason in `error`.
bool WriteRunReport(const std::filesystem::path& file, std::string& error);
} // namespace gm::app
