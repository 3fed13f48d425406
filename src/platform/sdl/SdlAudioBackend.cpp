/*
 * Plays clips as voices on SDL_mixer channels, with a record per channel that says which voice
 * holds it and how far it has got. Play converts the clip through ChunkFor and starts it or, while
 * the asset baker is still making the samples, only reserves the channel, and StartReadyVoices
 * starts it there later. Calls that take a voice look it up with ChannelOf, and treat it as
 * stopped once its channel has passed to another. Positions come from a millisecond clock, not
 * from the mixer.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include "platform/AssetBaker.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace gm
{
namespace
{
// Gain 1 gives 0.35 × 128 = 44.8, rounded to 45. The full 128 is reached at a gain of about 2.86,
// and anything louder is clamped to it.
int ToVolume(float gain)
{
    return static_cast<int>(
        std::lround(std::clamp(gain * SdlAudioBackend::kHeadroom, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
#if !defined(__EMSCRIPTEN__) // a browser has no ALSA, and no libraries to load
// ALSA's own complaints ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'", eight of
// them on a machine without a sound card) go to stderr unless a handler takes them. SDL loads
// the library itself when it needs it, so it is reached the same way, by name: the game does
// not link it, and a system without it has nothing to quieten. Its lines stay in the debug log.
void AlsaToDebugLog(const char* file, int line, const char* function, int err, const char* fmt, ...)
{
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    // Error codes may come negated, so the sign is turned before strerror sees them; zero means no
    // error text is added.
    log::Debug("ALSA {}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?", text,
               err != 0 ? ": " : "", err != 0 ? std::strerror(err < 0 ? -err : err) : "");
}

void QuietenAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // Kept loaded for the rest of the run: the handler must outlive every use SDL makes of it.
    static void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(&AlsaToDebugLog);
}
#endif
} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error)
{
    auto fail = [&](const std::string& why)
    {
        if (error)
            *error = why;
        return std::unique_ptr<SdlAudioBackend>();
    };
#if !defined(__EMSCRIPTEN__)
    // Must come before SDL opens the audio device, which is when ALSA would print.
    QuietenAlsa();
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no audio: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
    {
        // The reason is copied before the subsystem is shut down, which could change SDL's error
        // text.
        std::string why = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    int channels = 2;
    // The device may have opened with another rate or channel count than was asked for, so the
    // real values are read back; ChunkFor converts to them.
    Mix_QuerySpec(&b->_frequency, &b->_format, &channels);
    b->_deviceChannels = channels;
    Mix_AllocateChannels(kChannels);
    // Mixer channel i and _channels[i] describe the same voice, so both sets must have the same
    // size.
    b->_channels.resize(kChannels);
    return b;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // Playback stops first because the channels read from the chunks freed next, and the chunks go
    // before the mixer is closed.
    Mix_HaltChannel(-1);
    for (auto& [id, c] : _chunks)
        if (c.chunk)
            Mix_FreeChunk(c.chunk);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Converts a clip on its first use and finds it by id afterwards. The entry is made before the
// conversion, so an empty or unconvertible clip is remembered as null and not tried again.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip)
{
    if (auto it = _chunks.find(clip.Id()); it != _chunks.end())
        return it->second.chunk;
    Converted& c = _chunks[clip.Id()];
    const auto& samples = clip.Samples();
    if (samples.empty())
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.SampleRate(), _format,
                          static_cast<Uint8>(_deviceChannels), _frequency) < 0)
    {
        log::Error("Cannot convert sound \"{}\": {}", clip.Name(), SDL_GetError());
        return nullptr;
    }
    const std::size_t inBytes = samples.size() * sizeof(float);
    // SDL converts in place and may need room to grow: 1000 samples are 4000 bytes, and a len_mult
    // of 4 makes the buffer 16000.
    c.bytes.resize(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(c.bytes.data(), samples.data(), inBytes);
    cvt.len = static_cast<int>(inBytes);
    cvt.buf = c.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
    {
        log::Error("Cannot convert sound \"{}\": {}", clip.Name(), SDL_GetError());
        return nullptr;
    }
    const auto outBytes = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    // The chunk points into c.bytes without copying, so those bytes must stay untouched for as
    // long as the chunk exists.
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), outBytes);
    return c.chunk;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const
{
    // Idle channels may hold voice 0, so 0 must not be searched for.
    if (!voice)
        return -1;
    for (int i = 0; i < kChannels; ++i)
        if (_channels[static_cast<std::size_t>(i)].voice == voice)
            return i;
    return -1;
}

int SdlAudioBackend::FreeChannel() const
{
    // A waiting voice is silent to the mixer, so without the last test its channel would be given
    // away.
    for (int i = 0; i < kChannels; ++i)
        if (!Mix_Playing(i) && !Mix_Paused(i) && !_channels[static_cast<std::size_t>(i)].waiting)
            return i;
    return -1;
}

// Returns 0 when nothing was started: no usable samples, no free channel, or a refusal by the
// mixer. A waiting clip is held by address, here and in the queued job, so it must outlive the
// wait.
VoiceId SdlAudioBackend::Play(const AudioClip& clip, float gain, bool loop)
{
    // Only the baker makes samples off the main thread; without one, make them here.
    const bool wait = !clip.Ready() && AssetBaker::Running();
    Mix_Chunk* chunk = wait ? nullptr : ChunkFor(clip);
    if (!wait && !chunk)
        return 0;
    const int channel = FreeChannel();
    if (channel < 0)
    {
        log::Debug("All {} sound channels busy; \"{}\" not played", kChannels, clip.Name());
        return 0;
    }
    Mix_Volume(channel, ToVolume(gain));
    if (wait)
        // Queued again in case nothing queued it; making it twice makes it once.
        AssetBaker::Queue([&clip] { clip.Samples(); });
    else if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        return 0;
    Channel& ch = _channels[static_cast<std::size_t>(channel)];
    ch = Channel{_next++,
                 static_cast<double>(clip.Length()),
                 0.0,
                 SDL_GetTicks64(),
                 false,
                 loop,
                 wait ? &clip : nullptr};
    return ch.voice;
}

void SdlAudioBackend::StartReadyVoices()
{
    for (int c = 0; c < kChannels; ++c)
    {
        Channel& ch = _channels[static_cast<std::size_t>(c)];
        if (!ch.waiting || !ch.waiting->Ready())
            continue;
        const AudioClip& clip = *ch.waiting;
        // Cleared before the start is tried, so a voice that fails is not tried again each frame;
        // voice 0 then makes it report Stopped.
        ch.waiting = nullptr;
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk || Mix_PlayChannel(c, chunk, ch.loop ? -1 : 0) < 0)
        {
            ch.voice = 0;
            continue;
        }
        // The clock restarts here, so the time spent waiting does not count towards the position.
        ch.resumedAt = SDL_GetTicks64();
        ch.played = 0.0;
        if (ch.paused)
            Mix_Pause(c);
    }
}

void SdlAudioBackend::Stop(VoiceId voice)
{
    const int c = ChannelOf(voice);
    if (c < 0)
        return;
    Mix_HaltChannel(c);
    _channels[static_cast<std::size_t>(c)].voice = 0;
    _channels[static_cast<std::size_t>(c)].waiting = nullptr;
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused)
{
    const int c = ChannelOf(voice);
    if (c < 0 || State(voice) == VoiceState::Stopped)
        return;
    Channel& ch = _channels[static_cast<std::size_t>(c)];
    if (ch.paused == paused)
        return;
    // Nothing is playing in the mixer yet, so only the flag changes; StartReadyVoices applies it.
    if (ch.waiting)
    {
        ch.paused = paused;
        return;
    }
    if (paused)
    {
        // Banks the seconds heard since the last resume. Started at 1000 ms and paused at 3500, a
        // voice has 2.5; resumed at 10000, it stands at 3.5 by 11000.
        ch.played += static_cast<double>(SDL_GetTicks64() - ch.resumedAt) / 1000.0;
        Mix_Pause(c);
    }
    else
    {
        ch.resumedAt = SDL_GetTicks64();
        Mix_Resume(c);
    }
    ch.paused = paused;
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain)
{
    if (const int c = ChannelOf(voice); c >= 0)
        Mix_Volume(c, ToVolume(gain));
}

void SdlAudioBackend::SetLoop(VoiceId voice, bool loop)
{
    // A voice still waiting for its samples starts with the flag set here.
    if (const int c = ChannelOf(voice); c >= 0)
        _channels[static_cast<std::size_t>(c)].loop = loop;
}

VoiceState SdlAudioBackend::State(VoiceId voice) const
{
    const int c = ChannelOf(voice);
    if (c < 0)
        return VoiceState::Stopped;
    if (const Channel& ch = _channels[static_cast<std::size_t>(c)]; ch.waiting)
        return ch.paused ? VoiceState::Paused : VoiceState::Playing;
    if (Mix_Paused(c))
        return VoiceState::Paused;
    return Mix_Playing(c) ? VoiceState::Playing : VoiceState::Stopped;
}

double SdlAudioBackend::Position(VoiceId voice) const
{
    const int c = ChannelOf(voice);
    if (c < 0)
        return 0.0;
    const Channel& ch = _channels[static_cast<std::size_t>(c)];
    if (ch.waiting)
        return 0.0;
    double t = ch.played + (ch.paused ? 0.0 : static_cast<double>(SDL_GetTicks64() - ch.resumedAt) / 1000.0);
    if (ch.length <= 0.0)
        return 0.0;
    // With a length of 2 s and 5 s elapsed, a looping voice is at 1 s and any other stays at 2 s.
    return ch.loop ? std::fmod(t, ch.length) : std::min(t, ch.length);
}

void SdlAudioBackend::StopAll()
{
    Mix_HaltChannel(-1);
    for (Channel& ch : _channels)
    {
        // Forgetting the voices makes their old ids report Stopped, and clearing the waits keeps
        // StartReadyVoices from starting them later.
        ch.voice = 0;
        ch.waiting = nullptr;
    }
}
} // namespace gm
