#include "presentation/SoundManager.h"

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "run/GameManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace gm
{
void SoundManager::OnEnable()
{
    // A duplicate manager must not register, or both would play each request.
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
    // Passing the current track again skips the stop but still reapplies the settings and calls
    // Play.
    if (_backgroundMusic && _backgroundMusic.Get() != Music)
        _backgroundMusic->Stop();
    _backgroundMusic = Music;
    Music->Volume = MusicVolume;
    Music->Loop = true;
    // Music starts muted when switched off, so SetMusic only has to lift the mute later.
    Music->Mute = !Settings.MusicOn;
    Music->Play();
}

Handle<AudioSource> SoundManager::PlaySound(const AudioClip* sfx, const Vec3& location, bool loop,
                                            bool ignorePauseMute)
{
    // Requests made while effects are off are dropped, loops included; switching effects on later
    // unmutes only loops that already exist.
    if (!Settings.SfxOn || !sfx)
        return {};
    // Only the game scene has a run; asking does not make one, so a menu sound plays.
    if (MuteSfxOnPause && !ignorePauseMute && GameManager::AreSoundsHeld())
        return {};

    if (!loop)
        if (AudioSource* pooled = TakeIdleOneShot())
        {
            GameObject& object = pooled->GetGameObject();
            object.SetName(kPlayingName);
            object.GetTransform().SetPosition(location);
            // As a fresh source: a caller may have changed the last effect's source.
            pooled->Clip = sfx;
            pooled->Volume = SfxVolume;
            pooled->Pitch = 1.0f;
            pooled->Loop = false;
            pooled->Mute = false;
            pooled->PlayOnAwake = true;
            pooled->SpatialBlend = 0.0f;
            pooled->OutputAudioMixerGroup = nullptr;
            // No Play() call is made here: activation starts the clip, so the clip and settings
            // must be in place first.
            object.SetActive(true);
            StartRoutine(RemoveAfter(*pooled, sfx->Length()));
            return *pooled;
        }

    GameObject& object = GetEngine().ActiveScene().CreateObject(kPlayingName);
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
        // Loops destroyed elsewhere leave empty handles, which are dropped here so the list does
        // not keep growing.
        std::erase_if(_loopingSounds, [](const Handle<AudioSource>& h) { return !h; });
        _loopingSounds.emplace_back(source);
    }
    else
        StartRoutine(RemoveAfter(source, sfx->Length()));
    return source;
}

AudioSource* SoundManager::TakeIdleOneShot()
{
    // While objects are under construction no idle source is handed out, and PlaySound creates a
    // new one instead.
    if (GetEngine().IsConstructing())
        return nullptr;
    Scene& scene = GetEngine().ActiveScene();
    // Entries that fail the test stay popped, so the search also clears stale handles.
    while (!_idleOneShots.empty())
    {
        AudioSource* source = _idleOneShots.back().Get();
        _idleOneShots.pop_back();
        // Objects of a scene that was replaced are gone; one destroyed by hand may still be
        // waiting for the end of the frame.
        if (source && !source->IsDestroyPending() && &source->GetScene() == &scene)
            return source;
    }
    return nullptr;
}

void SoundManager::ReturnOneShot(AudioSource& source)
{
    GameObject& object = source.GetGameObject();
    object.SetActive(false);
    object.SetName(kIdleName);
    // Whoever kept the handle of this effect sees it gone, as when each effect had its own object.
    object.RetireHandles();
    source.RetireHandles();
    // This handle is made after the old ones are retired, so it stays valid for the next use of
    // the source.
    _idleOneShots.emplace_back(source);
}

Routine SoundManager::RemoveAfter(Handle<AudioSource> source, float seconds)
{
    // Counted in frame times rather than read off the clock, frame by frame; the scheduler does
    // the counting so that each playing sound does not wake every frame.
    if (0.0f < seconds)
        co_await WaitForUnscaledFrames(seconds);
    if (AudioSource* s = source.Get(); s && !s->IsDestroyPending())
        ReturnOneShot(*s);
}

void SoundManager::StopOneShot(Handle<AudioSource> source)
{
    AudioSource* s = source.Get();
    if (!s || s->IsDestroyPending())
        return;
    s->Stop();
    // Only a one-shot that still bears the playing name and sits in the active scene can be
    // reused; others are destroyed with their object.
    if (!s->Loop && s->GetGameObject().Name() == kPlayingName && &s->GetScene() == &GetEngine().ActiveScene())
        ReturnOneShot(*s);
    else
        s->GetScene().Destroy(s->GetGameObject());
}

void SoundManager::StopLoopingSound(Handle<AudioSource> source)
{
    // Empty handles are removed along with the stopped one. The source is destroyed even if the
    // list did not hold it.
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
    // Only tracked loops are muted or unmuted; one-shots already playing run to their end.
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
    // Saved as scenes load and as switches flip in menus: the disk is left to the write-behind
    // thread.
    SoundSettingsFile().WriteLater(ToJson(Settings));
}

void SoundManager::LoadSoundSettings()
{
    const SettingsFile file = SoundSettingsFile();
    nlohmann::json value;
    // A file that cannot be read leaves the switches at their current values.
    if (file.Read(value) != SettingsFile::ReadResult::Read)
        return;
    if (!FromJson(value, Settings))
        log::Warn("Sound settings file {} is damaged: it does not hold the two switches; keeping music {}, "
                  "effects {}",
                  file.Path().string(), Settings.MusicOn ? "on" : "off", Settings.SfxOn ? "on" : "off");
}

// The switches in memory keep their values, and the next SetMusic or SetSfx writes the file again.
void SoundManager::ResetSoundSettings()
{
    SoundSettingsFile().Delete();
}

// The request's mixer group, volume and pitch are not used; the clip plays at SfxVolume and stays
// silent while sounds are held, if MuteSfxOnPause is set.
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

// Counts live handles only, since a loop destroyed elsewhere stays listed until another loop
// starts or stops.
std::size_t SoundManager::LoopingSoundCount() const
{
    return static_cast<std::size_t>(std::count_if(_loopingSounds.begin(), _loopingSounds.end(),
                                                  [](const Handle<AudioSource>& h)
                                                  { return static_cast<bool>(h); }));
}
} // namespace gm
