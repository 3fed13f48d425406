#pragma once

#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace gm
{
class IInputBackend;
}

namespace gm::app
{
struct Options;

// The --input file: its events, and when it is a recorded game, the checks that this build
// plays it as it was recorded (same version, same seed) before any frame runs. A recorded game
// brings its seed, its start scene (unless --scene was given) and its length (unless --frames
// was). Nullopt with one line in `why` for a bad script or a game this build would play
// differently; `seed` is changed only on success.
std::optional<InputScript> LoadInputScript(Options& options, uint64_t& seed, std::string& why);

// The --record file: the header that plays it again (version, seed, start scene), every input
// event the game sees, and at the end its length.
class GameRecording
{
public:
    // Opens the file and writes the header; false with one line in `why` when it cannot be written.
    bool Open(const Options& options, uint64_t seed, std::string& why);
    bool IsOpen() const { return _file.is_open(); }
    // The recorder wraps the input polled before it, so it writes what the game sees. The
    // returned backend lives as long as this recording.
    IInputBackend* Wrap(IInputBackend* inner);
    // Writes the closing line with the number of frames recorded; nothing once done or if unopened.
    void Finish();

private:
    std::ofstream _file;
    std::optional<InputRecorder> _recorder;
    bool _finished = false;
};
} // namespace gm::app
