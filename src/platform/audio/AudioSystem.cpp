/*
 * Keeps a backend in place at all times; a swap silences the old one and raises the generation
 * that makes stored voice ids stale.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudioBackend.h"

namespace gm
{
AudioSystem::AudioSystem() : _backend(std::make_unique<NullAudioBackend>()) {}

AudioSystem& AudioSystem::Get()
{
    static AudioSystem system;
    return system;
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend)
{
    _backend->StopAll();
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++_generation;
}
} // namespace gm
