/*
 * Loads an input script for playback and writes one while a game is played. Loading checks a
 * recorded game against this build and the given seed before it fills in what the command line
 * left open. Recording must go in order: Open writes the header, Wrap puts the recorder around the
 * input, and Finish adds the length.
 */
#include "app/Replay.h"

#include "app/Options.h"
#include "app/ReplayHeader.h"
#include "services/AppVersion.h"

namespace gm::app
{
std::optional<InputScript> LoadInputScript(Options& options, uint64_t& seed, std::string& why)
{
    const std::string file = options.input.string();
    std::string error;
    auto script = InputScript::Load(file, error);
    if (!script)
    {
        why = "--input " + error;
        return std::nullopt;
    }
    // Read a second time for the header, which Load does not hand back.
    std::ifstream in(options.input);
    const auto replay = ReadReplayHeader(in, error);
    // Tested first, since nullopt alone also means a plain script.
    if (!error.empty())
    {
        why = "--input " + file + ", " + error;
        return std::nullopt;
    }
    if (!replay)
        return script;
    const std::string version = AppVersion::GetFullVersion();
    if (replay->version != version)
    {
        why = "--input " + file + " was recorded by gravemaw " + replay->version + ", and this is gravemaw " +
              version + ", which would play it differently";
        return std::nullopt;
    }
    if (options.seedGiven && options.seed != replay->seed)
    {
        why = "--seed " + std::to_string(options.seed) + " is not the seed " + std::to_string(replay->seed) +
              " " + file + " was recorded with";
        return std::nullopt;
    }
    seed = replay->seed;
    if (!options.sceneGiven && !replay->scene.empty())
        options.scene = replay->scene;
    // Same range as --frames; a recorded length outside it is ignored, and the cast to int cannot
    // overflow.
    if (!options.frames && replay->frames && *replay->frames >= 1 && *replay->frames <= 100000000)
        options.frames = static_cast<int>(*replay->frames);
    return script;
}

bool GameRecording::Open(const Options& options, uint64_t seed, std::string& why)
{
    _file.open(options.record, std::ios::out | std::ios::trunc);
    if (!_file)
    {
        why = "--record: cannot write " + options.record.string();
        return false;
    }
    // The length stays empty, as it is known only in Finish.
    WriteReplayHeader(_file, {AppVersion::GetFullVersion(), seed, options.scene, {}});
    return true;
}

IInputBackend* GameRecording::Wrap(IInputBackend* inner)
{
    if (!_file.is_open())
        return inner;
    // The recorder lives inside this object, so the returned pointer is valid only as long as it
    // is.
    return &_recorder.emplace(_file, inner);
}

void GameRecording::Finish()
{
    if (!_recorder || _finished)
        return;
    WriteReplayEnd(_file, _recorder->FramesSeen());
    _finished = true;
}
} // namespace gm::app
