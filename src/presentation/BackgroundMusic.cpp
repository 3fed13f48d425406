/*
 * Keeps one music player alive across scenes. A newcomer's EngineAwake passes its clip to the
 * survivor, and Start plays only on the surviving instance.
 */
#include "presentation/BackgroundMusic.h"

#include "platform/audio/AudioSource.h"
#include "presentation/SoundManager.h"

namespace gm
{
void BackgroundMusic::EngineAwake()
{
    // Must precede the base call, which settles which instance lives on.
    if (BackgroundMusic* living = Registered(); living && living != this)
        living->PlayMusic(SoundClip);
    PersistentSingleton<BackgroundMusic>::EngineAwake();
}

void BackgroundMusic::Start()
{
    if (IsTheInstance())
        PlayMusic(SoundClip);
}

void BackgroundMusic::PlayMusic(const AudioClip* clip)
{
    SoundManager* sound = SoundManager::Instance();
    if (!sound || !clip)
        return;
    const Handle<AudioSource> current = sound->GetBackgroundMusic();
    if (current && current->Clip == clip && current->IsPlaying())
        return;
    // Sound is 2D in this game, so the source's roll-off does not come into it.
    if (!_source)
        _source = GetGameObject().AddConfigured<AudioSource>(
            [&](AudioSource& s)
            {
                s.PlayOnAwake = false;
                s.SpatialBlend = 0.0f;
                s.Loop = true;
            });
    _source->Clip = clip;
    sound->PlayBackgroundMusic(_source.Get());
}
} // namespace gm
