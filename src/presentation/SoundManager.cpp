#include "presentation/SoundManager.h"

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "run/GameManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace gm
{
void SoundManager::OnEnable()
{
    if (!IsTheInstance())
        return;
    KorvSfxEvent::Register(*this);
    LoadSoundSettings();
    _loopingSounds.clear();
}

void SoundManager::OnDisable()
{
    KorvSfxEvent::Unregister(*this);
}

void SoundManager::PlayBackgroundMusic(AudioSource* Music)
{
    if (!Music)
        return;
    if (_backgroundMusic && _backgroundMusic.Get() != Music)
        _backgroundMusic->Stop();
    _backgroundMusic = Music;
    Music->Volume = MusicVolume;
    Music->Loop = true;
    Music->Mute = !Settings.MusicOn;
    Music->Play();
}

Handle<AudioSource> SoundManager::PlaySound(const AudioClip* sfx, const Vec3& location, bool loop,
                                            bool ignorePauseMute)
{
    if (!Settings.SfxOn || !sfx)
        return {};
    // Only the game scene has a run; asking does not make one, so a menu sound plays.
    if (MuteSfxOnPause && !ignorePauseMute && GameManager::AreSoundsHeld())
        return {};

    GameObject& object = GetEngine().ActiveScene().CreateObject("TempAudio");
    object.GetTransform().SetPosition(location);
    // Playing on awake rather than by a Play() call here: if this runs while a template is
    // being built, the source only wakes after the build, and plays then.
    AudioSource& source = object.AddConfigured<AudioSource>(
        [&](AudioSource& s)
        {
            s.Clip = sfx;
            s.Volume = SfxVolume;
            s.Loop = loop;
            s.PlayOnAwake = true;
        });
    if (loop)
    {
        std::erase_if(_loopingSounds, [](const Handle<AudioSource>& h) { return !h; });
        _loopingSounds.emplace_back(source);
    }
    else
        StartRoutine(RemoveAfter(object.GetHandle(), sfx->Length()));
    return source;
}

Routine SoundManager::RemoveAfter(Handle<GameObject> object, float seconds)
{
    for (float played = 0.0f; played < seconds; played += GetTime().UnscaledDeltaTime())
        co_await NextFrame();
    if (object)
        object->GetScene().Destroy(*object);
}

void SoundManager::StopLoopingSound(Handle<AudioSource> source)
{
    std::erase_if(_loopingSounds, [&](const Handle<AudioSource>& h) { return !h || h == source; });
    if (source)
        source->GetScene().Destroy(source->GetGameObject());
}

void SoundManager::SetMusic(bool status)
{
    Settings.MusicOn = status;
    if (_backgroundMusic)
        _backgroundMusic->Mute = !status;
    SaveSoundSettings();
}

void SoundManager::SetSfx(bool status)
{
    Settings.SfxOn = status;
    if (status)
        UnmuteAllSfx();
    else
        MuteAllSfx();
    SaveSoundSettings();
}

SettingsFile SoundManager::SoundSettingsFile() const
{
    return SettingsFile(GetEngine().GetPaths().dataDir, kSettingsFolder, kSettingsFileName);
}

void SoundManager::SaveSoundSettings()
{
    SoundSettingsFile().Write(ToJson(Settings));
}

void SoundManager::LoadSoundSettings()
{
    const SettingsFile file = SoundSettingsFile();
    nlohmann::json value;
    if (file.Read(value) != SettingsFile::ReadResult::Read)
        return;
    if (!FromJson(value, Settings))
        log::Warn("Sound settings file {} is damaged: it does not hold the two switches; keeping music {}, "
                  "effects {}",
                  file.Path().string(), Settings.MusicOn ? "on" : "off", Settings.SfxOn ? "on" : "off");
}

void SoundManager::ResetSoundSettings()
{
    SoundSettingsFile().Delete();
}

void SoundManager::OnSfxEvent(const AudioClip* clipToPlay, const AudioMixerGroup*, float, float)
{
    PlaySound(clipToPlay, GetTransform().Position(), false, false);
}

void SoundManager::MuteAllSfx()
{
    for (const Handle<AudioSource>& h : _loopingSounds)
        if (h)
            h->Mute = true;
}

void SoundManager::UnmuteAllSfx()
{
    for (const Handle<AudioSource>& h : _loopingSounds)
        if (h)
            h->Mute = false;
}

std::size_t SoundManager::LoopingSoundCount() const
{
    return static_cast<std::size_t>(std::count_if(_loopingSounds.begin(), _loopingSounds.end(),
                                                  [](const Handle<AudioSource>& h)
                                                  { return static_cast<bool>(h); }));
}
} // namespace gm
