#pragma once

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/SettingsFile.h"
#include "platform/Singleton.h"
#include "presentation/KorvSfxEvent.h"
#include "presentation/SoundSettings.h"

#include <vector>

namespace gm
{
class AudioClip;
class AudioSource;

// Plays the one background music and every sound effect of the game, each effect on its own
// "TempAudio" object. Survives scene loads. Its on/off switches are kept in
// "Quillbrooke/sound.settings" of the data folder; volumes come from the save record through
// VolumeLoader.
class SoundManager : public PersistentSingleton<SoundManager>, public KorvSfxEvent::IListener
{
public:
    static constexpr const char* kSettingsFolder = "Quillbrooke";
    static constexpr const char* kSettingsFileName = "sound.settings";

    SoundSettings Settings;
    // Given to music and to each effect when it starts; what already plays keeps its volume.
    float MusicVolume = 0.3f;
    float SfxVolume = 1.0f;
    // Drop gameplay effects while the run is paused or the hero is dying.
    bool MuteSfxOnPause = true;

    // Makes `Music` the one music, looping at MusicVolume; the previous music stops. With
    // music switched off it still starts, muted, so switching music on is heard at once.
    virtual void PlayBackgroundMusic(AudioSource* Music);
    // Plays `sfx` once (or looping until StopLoopingSound) at `location`; the source, or
    // empty when effects are off, there is no clip, or (unless `ignorePauseMute`) the run
    // is paused or the hero dying. Where no run exists (menus) effects play. A one-shot's
    // object is removed after the clip's length of real time, as sound runs on through a
    // pause.
    virtual Handle<AudioSource> PlaySound(const AudioClip* sfx, const Vec3& location, bool loop,
                                          bool ignorePauseMute);
    virtual void StopLoopingSound(Handle<AudioSource> source);
    // Each writes the settings file. Switching music off mutes the music now playing, and
    // switching effects off mutes the looping effects, so a mute button acts at once.
    virtual void SetMusic(bool status);
    virtual void SetSfx(bool status);
    virtual void MusicOn() { SetMusic(true); }
    virtual void MusicOff() { SetMusic(false); }
    virtual void SfxOn() { SetSfx(true); }
    virtual void SfxOff() { SetSfx(false); }
    virtual void SaveSoundSettings();
    // Keeps the current Settings when the file is missing, unreadable or damaged (the last
    // two are logged).
    virtual void LoadSoundSettings();
    // Deletes the file; the current Settings stay.
    virtual void ResetSoundSettings();
    virtual Handle<AudioSource> GetBackgroundMusic() const { return _backgroundMusic; }
    // Plays the clip at this object's position; group, volume and pitch are not used.
    void OnSfxEvent(const AudioClip* clipToPlay, const AudioMixerGroup* audioGroup, float volume,
                    float pitch) override;
    virtual void MuteAllSfx();
    virtual void UnmuteAllSfx();

    SettingsFile SoundSettingsFile() const;
    // Looping effects still alive.
    std::size_t LoopingSoundCount() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine RemoveAfter(Handle<GameObject> object, float seconds);

    Handle<AudioSource> _backgroundMusic;
    std::vector<Handle<AudioSource>> _loopingSounds;
};
} // namespace gm
