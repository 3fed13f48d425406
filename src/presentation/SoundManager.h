#pragma once

#include "platform/Math.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/files/SettingsFile.h"
#include "presentation/KorvSfxEvent.h"
#include "presentation/SoundSettings.h"
#include "run/ISoundSwitches.h"

#include <vector>

namespace gm
{
class AudioClip;
class AudioSource;

// Plays the one background music and every sound effect of the game, each effect on its own
// "TempAudio" object. One-shot objects are pooled: once the clip is over the object is switched
// off, renamed "IdleAudio" and waits for the next effect, and the handles given out for it read
// empty, as they would for a removed object. Survives scene loads. Its on/off switches are kept in
// "Quillbrooke/sound.settings" of the data folder; volumes come from the save record through
// VolumeLoader.
class SoundManager : public PersistentSingleton<SoundManager>,
                     public KorvSfxEvent::IListener,
                     public ISoundSwitches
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
    // Cuts a one-shot short. Its object goes back to the idle ones at once (whoever kept the
    // handle sees it gone, as if destroyed), where destroying it would make the next effect
    // build a new object. A source PlaySound did not make is destroyed as before.
    void StopOneShot(Handle<AudioSource> source);
    // Each writes the settings file. Switching music off mutes the music now playing, and
    // switching effects off mutes the looping effects, so a mute button acts at once.
    void SetMusic(bool status) override;
    void SetSfx(bool status) override;
    bool IsMusicOn() const override { return Settings.MusicOn; }
    bool IsSfxOn() const override { return Settings.SfxOn; }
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

    static constexpr const char* kPlayingName = "TempAudio";
    static constexpr const char* kIdleName = "IdleAudio";

private:
    Routine RemoveAfter(Handle<AudioSource> source, float seconds);
    // A switched-off one-shot object of the active scene, or a new one; null while a template
    // is being built (a pooled object switched on then would only wake after the build).
    AudioSource* TakeIdleOneShot();
    void ReturnOneShot(AudioSource& source);

    Handle<AudioSource> _backgroundMusic;
    std::vector<Handle<AudioSource>> _loopingSounds;
    std::vector<Handle<AudioSource>> _idleOneShots;
};
} // namespace gm
