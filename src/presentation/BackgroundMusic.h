#pragma once

#include "platform/core/Singleton.h"

namespace gm
{
class AudioClip;
class AudioSource;

// A scene's music. Kept alive across scene loads, so music runs on into the next scene. A
// later scene's BackgroundMusic removes itself, but first hands its clip to the one that
// lives on: the same clip carries on without a restart, a different one takes over.
class BackgroundMusic : public PersistentSingleton<BackgroundMusic>
{
public:
    const AudioClip* SoundClip = nullptr;

    void Start() override;
    // Plays `clip` through the sound manager unless its music already plays that clip.
    void PlayMusic(const AudioClip* clip);

protected:
    void EngineAwake() override;

private:
    Handle<AudioSource> _source;
};
} // namespace gm
