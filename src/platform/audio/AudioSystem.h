#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/IAudioBackend.h"

#include <memory>

namespace gm
{
// The process's sound output: one backend (the null one until the app installs a device)
// and the game's mixer. Sources reach it through Get().
class AudioSystem
{
public:
    static AudioSystem& Get();

    IAudioBackend& Backend() { return *_backend; }
    AudioMixer& Mixer() { return _mixer; }
    // Replaces the backend; what played on the old one stops. Null puts the null backend back.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // Bumped by SetBackend, so sources drop voices of a backend that is gone.
    uint64_t Generation() const { return _generation; }

private:
    AudioSystem();

    std::unique_ptr<IAudioBackend> _backend;
    AudioMixer _mixer;
    uint64_t _generation = 1;
};
} // namespace gm
