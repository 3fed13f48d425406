#pragma once

#include <string>

namespace gm
{
class Engine;
struct WindowTally;
} // namespace gm

namespace gm::app
{
struct Options;

// Plays the game in a window as the command line asks (fullscreen, a number of frames, the
// display's rate or 30 pictures a second). Losing focus mid-run pauses, as a phone does when a
// call comes in. Returns the window's exit code, with the reason in `why` when it is not 0;
// `tally` gets what the window did.
int RunWindowedGame(Engine& engine, const Options& options, std::string& why, WindowTally& tally);
} // namespace gm::app
