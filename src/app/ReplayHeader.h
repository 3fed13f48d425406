#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace gm::app
{
// The comment lines that make an input script a recorded game: the version that recorded it,
// the seed and start scene it played, and (once the recording ended cleanly) its length:
//   # gravemaw 0.1.0.abc1234 seed 5 scene GameScene
//   # gravemaw end after 20000 frames
// A hand-written script has none of them and plays as it is.
struct ReplayHeader
{
    std::string version;
    uint64_t seed = 0;
    std::string scene;
    std::optional<uint64_t> frames;
};

void WriteReplayHeader(std::ostream& out, const ReplayHeader& header);
void WriteReplayEnd(std::ostream& out, uint64_t frames);

// The header of a recorded game, nullopt for a plain script, or nullopt with `error` set for a
// header line this game cannot read.
std::optional<ReplayHeader> ReadReplayHeader(std::istream& in, std::string& error);
} // namespace gm::app
