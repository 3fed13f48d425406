/*
 * Keeps one main voice and a fixed set of one-shot voices on the audio backend, and passes field
 * changes on to them. Voice ids only mean something to the backend that issued them, so the
 * generation saved with them is checked before they are used. Play and PlayOneShot start voices
 * and save their ids. LateUpdate then runs Sync, which compares the fields and the mixer version
 * with what was last applied and sends on only the differences. Disabling and destroying both end
 * in Stop.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/BitCast.h"

#include <algorithm>

namespace gm
{
// The saved generation starts at 0 and the system's at 1, so a source that has played nothing is
// not current either.
bool AudioSource::Current() const
{
    return _generation == AudioSystem::Get().Generation();
}

float AudioSource::Gain(float scale) const
{
    if (Mute)
        return 0.0f;
    // A negative product is clamped to silence. Volume 0.5 with scale 0.5 and a group gain of 1
    // gives 0.25.
    return std::max(0.0f, Volume * scale) * AudioSystem::Get().Mixer().GroupGain(OutputAudioMixerGroup);
}

void AudioSource::NoteGainInputs()
{
    _gainInputsKnown = true;
    _appliedVolumeBits = BitCast<uint32_t>(Volume);
    _appliedMute = Mute;
    _appliedGroup = OutputAudioMixerGroup;
}

// The gain is a function of these and of the mixer's state, which its Version follows. A NaN
// gain never equals itself, so Sync would set it again each frame: keep doing so.
bool AudioSource::GainInputsUnchanged() const
{
    return _gainInputsKnown && BitCast<uint32_t>(Volume) == _appliedVolumeBits && Mute == _appliedMute &&
           OutputAudioMixerGroup == _appliedGroup && _appliedGain == _appliedGain;
}

void AudioSource::Play()
{
    if (!Clip)
        return;
    if (!IsActiveAndEnabled())
    {
        log::Debug("AudioSource on \"{}\": Play on a switched-off source ignored", GetGameObject().Name());
        return;
    }
    AudioSystem& sys = AudioSystem::Get();
    IAudioBackend& backend = sys.Backend();
    // Resuming keeps the voice and the clip it was started with, even if Clip has been changed
    // since. Sync applies field changes now rather than at LateUpdate.
    if (Current() && _voice && backend.State(_voice) == VoiceState::Paused)
    {
        backend.SetPaused(_voice, false);
        Sync();
        return;
    }
    if (Current() && _voice)
        backend.Stop(_voice);
    // One-shot ids from a replaced backend must go before the new generation is stored, or they
    // would pass as voices of the new one.
    if (!Current())
        _oneShots.fill(0);
    _generation = sys.Generation();
    _appliedGain = Gain();
    NoteGainInputs();
    _appliedLoop = Loop;
    _mixerVersion = sys.Mixer().Version();
    _voice = backend.Play(*Clip, _appliedGain, Loop);
}

// Acts on the main voice alone. One-shots sound on, so IsPlaying and IsPaused can both be true.
void AudioSource::Pause()
{
    if (Current() && _voice)
        AudioSystem::Get().Backend().SetPaused(_voice, true);
}

void AudioSource::UnPause()
{
    if (Current() && _voice)
        AudioSystem::Get().Backend().SetPaused(_voice, false);
}

void AudioSource::Stop()
{
    // These ids belong to a backend that is gone, so they are forgotten without being sent to the
    // present one.
    if (!Current())
    {
        _voice = 0;
        _oneShots.fill(0);
        return;
    }
    IAudioBackend& backend = AudioSystem::Get().Backend();
    if (_voice)
        backend.Stop(_voice);
    _voice = 0;
    for (VoiceId& v : _oneShots)
    {
        if (v)
            backend.Stop(v);
        v = 0;
    }
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale)
{
    if (!IsActiveAndEnabled())
        return;
    AudioSystem& sys = AudioSystem::Get();
    IAudioBackend& backend = sys.Backend();
    if (!Current())
    {
        _voice = 0;
        _oneShots.fill(0);
        _generation = sys.Generation();
    }
    // A free slot, or the one that has played longest (its voice is let run out unseen).
    std::size_t slot = 0;
    // The first free slot ends the search. With all taken, the lowest id wins: ids 21, 14, 17 pick
    // the slot holding 14.
    for (std::size_t i = 0; i < kOneShots; ++i)
        if (!_oneShots[i] || backend.State(_oneShots[i]) == VoiceState::Stopped)
        {
            slot = i;
            break;
        }
        else if (_oneShots[i] < _oneShots[slot])
            slot = i;
    _oneShots[slot] = backend.Play(clip, Gain(volumeScale), false);
    // Kept so that Sync can work out this voice's gain again when Volume or the mixer changes.
    _oneShotScale[slot] = volumeScale;
}

bool AudioSource::IsPlaying() const
{
    if (!Current())
        return false;
    const IAudioBackend& backend = AudioSystem::Get().Backend();
    if (_voice && backend.State(_voice) == VoiceState::Playing)
        return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](VoiceId v) { return v && backend.State(v) == VoiceState::Playing; });
}

bool AudioSource::IsPaused() const
{
    return Current() && _voice && AudioSystem::Get().Backend().State(_voice) == VoiceState::Paused;
}

float AudioSource::Time() const
{
    return Current() && _voice ? static_cast<float>(AudioSystem::Get().Backend().Position(_voice)) : 0.0f;
}

void AudioSource::Sync()
{
    if (!Current())
        return;
    AudioSystem& sys = AudioSystem::Get();
    // Nothing the voices were last given could differ: the work below would change nothing.
    if (Loop == _appliedLoop && _mixerVersion == sys.Mixer().Version() && GainInputsUnchanged())
        return;
    IAudioBackend& backend = sys.Backend();
    const float gain = Gain();
    const bool mixerChanged = _mixerVersion != sys.Mixer().Version();
    if (_voice && (gain != _appliedGain || mixerChanged))
        backend.SetGain(_voice, gain);
    if (_voice && Loop != _appliedLoop)
        backend.SetLoop(_voice, Loop);
    // Each one-shot gets a gain from its own scale, not the main voice's.
    if (mixerChanged || gain != _appliedGain)
        for (std::size_t i = 0; i < kOneShots; ++i)
            if (_oneShots[i])
                backend.SetGain(_oneShots[i], Gain(_oneShotScale[i]));
    // Saved last, since the comparisons above need the previous values.
    _appliedGain = gain;
    NoteGainInputs();
    _appliedLoop = Loop;
    _mixerVersion = sys.Mixer().Version();
}

void AudioSource::OnEnable()
{
    if (PlayOnAwake)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

void AudioSource::LateUpdate()
{
    Sync();
}
} // namespace gm
