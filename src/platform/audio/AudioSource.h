#pragma once

#include "platform/audio/IAudioBackend.h"
#include "platform/core/Component.h"

#include <array>

namespace gm
{
class AudioClip;
struct AudioMixerGroup;

// Plays a clip. The fields may be changed at any time; they take effect at once through the
// calls below and otherwise at the end of the frame. The sound is 2D (SpatialBlend is kept
// for the game's records but not used). Pausing keeps the position: UnPause, or Play on a
// paused source, goes on from there; Stop rewinds. Switching the object off stops it, and
// PlayOnAwake plays it each time it is switched on. Sound keeps going while the game's time
// scale is 0, as on a device.
class AudioSource : public Component
{
public:
    const AudioClip* Clip = nullptr;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Loop = false;
    bool Mute = false;
    bool PlayOnAwake = false;
    float SpatialBlend = 0.0f;
    const AudioMixerGroup* OutputAudioMixerGroup = nullptr;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays a clip over whatever this source plays, at Volume × volumeScale, to its end.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    // The main clip or a one-shot is sounding (a paused source is not playing).
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the main clip.
    float Time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    static constexpr std::size_t kOneShots = 8;
    float Gain(float scale = 1.0f) const;
    void NoteGainInputs();
    bool GainInputsUnchanged() const;
    void Sync();
    bool Current() const;

    VoiceId _voice = 0;
    std::array<VoiceId, kOneShots> _oneShots{};
    std::array<float, kOneShots> _oneShotScale{};
    uint64_t _generation = 0;
    uint64_t _mixerVersion = 0;
    float _appliedGain = -1.0f;
    bool _appliedLoop = false;
    // What _appliedGain was worked out from, so that a frame where none of it changed (most
    // frames of every source) costs no gain: Volume's bits, Mute and the group.
    bool _gainInputsKnown = false;
    uint32_t _appliedVolumeBits = 0;
    bool _appliedMute = false;
    const AudioMixerGroup* _appliedGroup = nullptr;
};
} // namespace gm
