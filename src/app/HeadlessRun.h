#pragma once

#include <ostream>

namespace gm
{
class Engine;
}

namespace gm::app
{
// Runs `frames` frames of 1/30 s of simulated time and prints one line with the run's
// status, distance, speed, time left and points.
int RunHeadless(Engine& engine, int frames, std::ostream& out);
void PrintRunState(std::ostream& out);
} // namespace gm::app
