#pragma once

#include "platform/audio/IAudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace gm
{
// Sound on the audio device through SDL_mixer: each voice takes one of 32 channels, each
// clip is converted once to the device's format. Gains above 1 (the mixer's boost up to
// +20 dB) are heard up to the device's limit: everything is played with some headroom so
// that part of that range stays audible. Changing the loop flag of a voice already playing
// takes effect the next time it is played. A clip whose samples the asset baker is still making
// does not hold up the frame that plays it: its voice counts as playing from the start and is
// heard from the first StartReadyVoices() after the samples are ready.
class SdlAudioBackend final : public IAudioBackend
{
public:
    // Opens the default device; null with the reason when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "sdl_mixer"; }
    VoiceId Play(const AudioClip& clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    VoiceState State(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void StopAll() override;
    // Starts the voices whose clips have become ready; the window calls it every frame.
    void StartReadyVoices();

    static constexpr int kChannels = 32;
    static constexpr float kHeadroom = 0.35f;

private:
    SdlAudioBackend() = default;
    struct Converted
    {
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel
    {
        VoiceId voice = 0;
        double length = 0.0;
        double played = 0.0;
        uint64_t resumedAt = 0;
        bool paused = false;
        bool loop = false;
        const AudioClip* waiting = nullptr; // the clip whose samples the voice waits for
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;
    int FreeChannel() const;

    int _frequency = 44100;
    uint16_t _format = 0;
    int _deviceChannels = 2;
    std::unordered_map<uint32_t, Converted> _chunks;
    std::vector<Channel> _channels;
    VoiceId _next = 1;
};
} // namespace gm
