/*
 * Makes the game's sounds and music in code and hands them out by name. The first Find declares
 * all the clips, giving each one a frame count from FramesOf and a function that calls Make, and
 * then queues them on the baker. The recipes mix tones into a silent buffer, shape the result and
 * normalize it last. Make and FramesOf are separate chains over the same names and have to agree
 * on every length, which is why both draw on shared constants and functions.
 */
#include "platform/audio/SoundLibrary.h"

#include "platform/AssetBaker.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

namespace gm
{
namespace
{
using Wave = Synth::Wave;
using Tone = Synth::Tone;

// These are the lookup keys, and after Music their order is the order of baking. A name added here
// also needs a branch in Make and in FramesOf, since both fall through to the music. The views
// point at string literals, so they can be kept as map keys and captured in lambdas.
constexpr std::array<std::string_view, 17> kNames = {
    "JetPackLoop", "Shot",       "HeavyShot",   "Laser",       "Hit",         "Explosion",
    "Coin",        "Pickup",     "ZombieMoan1", "ZombieMoan2", "ZombieMoan3", "RobotBlip1",
    "RobotBlip2",  "RobotBlip3", "Tap",         "Music",       "BossMusic"};

float Note(int semitonesFromA4)
{
    // Equal temperament: 12 semitones double the frequency, so 12 gives 880 Hz, -12 gives 220 Hz
    // and 3 gives about 523 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Each sound's length is a constant its recipe is built on, so it is known without making it.
constexpr float kJetPackSeconds = 1.3f, kJetPackBlend = 0.3f;
// Used by both the recipe and FramesOf, so a change of length here reaches both.
float ShotSeconds(bool heavy)
{
    return heavy ? 0.28f : 0.16f;
}
constexpr float kLaserSeconds = 0.42f, kHitSeconds = 0.16f, kExplosionSeconds = 1.1f, kCoinSeconds = 0.3f,
                kPickupSeconds = 0.4f, kBlipSeconds = 0.32f, kTapSeconds = 0.06f;
float MoanSeconds(int variant)
{
    // Variants 0, 1 and 2 last 1.1, 1.35 and 1.6 seconds.
    return 1.1f + 0.25f * static_cast<float>(variant);
}
// Music: 120 bpm, eight bars of four beats.
constexpr float kBeat = 0.5f, kBar = kBeat * 4.0f;
constexpr int kBars = 8;
std::size_t MusicFrames()
{
    // Eight bars of 2 s make 16 s of samples. Music cuts its buffer to this same count.
    return static_cast<std::size_t>(kBar * kBars * Synth::kSampleRate);
}

std::vector<float> JetPackLoop()
{
    // A hiss with a rumble under it, breathing a little, made seamless at the loop point.
    Synth s(11);
    auto out = Synth::Silence(kJetPackSeconds);
    s.Add(out, {Wave::Noise, 6000, 6000, 0, 1.3f, 0, 0, 0.5f});
    Synth::LowPass(out, 1800);
    auto rumble = Synth::Silence(kJetPackSeconds);
    // The rumble has a buffer of its own so that its much lower cut-off does not dull the hiss.
    // The saw is added after that filter and keeps its overtones.
    s.Add(rumble, {Wave::Noise, 180, 180, 0, 1.3f, 0, 0, 0.8f});
    Synth::LowPass(rumble, 220);
    s.Add(rumble, {Wave::Saw, 55, 55, 0, 1.3f, 0, 0, 0.12f, 6.0f, 0.05f});
    // Only the hiss breathes: its level swings between 0.6 and 1.0 at 9 radians a second, about
    // 1.4 times a second, while the rumble stays steady.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] =
            out[i] * (0.8f + 0.2f * std::sin(static_cast<float>(i) / Synth::kSampleRate * 9.0f)) + rumble[i];
    // The looped clip has its own frame count, so FramesOf passes the same blend time to
    // LoopedFrames. Both have to use kJetPackBlend.
    Synth::MakeLoop(out, kJetPackBlend);
    Synth::Normalize(out, 0.6f);
    return out;
}

std::vector<float> Shot(bool heavy)
{
    Synth s(heavy ? 23 : 21);
    auto out = Synth::Silence(ShotSeconds(heavy));
    // A falling square wave gives the body and a shorter noise burst the crack. The heavy shot
    // starts lower, falls to 90 Hz instead of 180 and is driven harder. Both tones end 0.02 s or
    // more before the buffer does.
    s.Add(out, {Wave::Square, heavy ? 520.0f : 980.0f, heavy ? 90.0f : 180.0f, 0, heavy ? 0.26f : 0.14f,
                0.002f, 0.08f, 0.45f, 0, 0, 0.35f});
    s.Add(out, {Wave::Noise, 9000, 2000, 0, heavy ? 0.12f : 0.06f, 0.001f, 0.05f, heavy ? 0.6f : 0.4f});
    Synth::LowPass(out, heavy ? 3500.0f : 6000.0f);
    Synth::Drive(out, heavy ? 1.5f : 0.6f);
    Synth::Normalize(out, 0.8f);
    return out;
}

std::vector<float> Laser()
{
    Synth s(31);
    auto out = Synth::Silence(kLaserSeconds);
    s.Add(out, {Wave::Saw, 1700, 260, 0, 0.4f, 0.004f, 0.15f, 0.4f, 28.0f, 0.03f});
    // The same sweep an octave above the saw, with the same wobble, so the two layers move as one.
    s.Add(out, {Wave::Sine, 3400, 520, 0, 0.4f, 0.004f, 0.15f, 0.25f, 28.0f, 0.03f});
    Synth::LowPass(out, 5000);
    Synth::Normalize(out, 0.75f);
    return out;
}

std::vector<float> Hit()
{
    Synth s(41);
    auto out = Synth::Silence(kHitSeconds);
    s.Add(out, {Wave::Noise, 7000, 1500, 0, 0.09f, 0.001f, 0.07f, 0.7f});
    // A thump falling from 160 to 60 Hz outlasts the noise burst, which gives the hit its weight.
    s.Add(out, {Wave::Sine, 160, 60, 0, 0.15f, 0.001f, 0.1f, 0.8f});
    Synth::Drive(out, 1.0f);
    Synth::Normalize(out, 0.8f);
    return out;
}

std::vector<float> Explosion()
{
    Synth s(51);
    auto out = Synth::Silence(kExplosionSeconds);
    s.Add(out, {Wave::Noise, 4000, 300, 0, 1.05f, 0.003f, 0.9f, 1.0f});
    // Filters only the noise mixed in so far. The low boom and the short opening crack are added
    // afterwards, so the crack keeps its high frequencies.
    Synth::LowPass(out, 1200);
    s.Add(out, {Wave::Sine, 90, 28, 0, 0.7f, 0.002f, 0.6f, 0.9f});
    s.Add(out, {Wave::Noise, 9000, 9000, 0.0f, 0.05f, 0.0f, 0.04f, 0.5f});
    Synth::Drive(out, 2.0f);
    Synth::FadeOut(out, 0.3f);
    Synth::Normalize(out, 0.9f);
    return out;
}

std::vector<float> Coin()
{
    Synth s(61);
    auto out = Synth::Silence(kCoinSeconds);
    // Two notes, about 988 and 1319 Hz. The second starts at 0.07 s, just as the first ends, and
    // is over at 0.29 s, inside the 0.3 s buffer.
    s.Add(out, {Wave::Square, Note(14), Note(14), 0.0f, 0.07f, 0.002f, 0.01f, 0.3f, 0, 0, 0.25f});
    s.Add(out, {Wave::Square, Note(19), Note(19), 0.07f, 0.22f, 0.002f, 0.18f, 0.3f, 0, 0, 0.25f});
    Synth::LowPass(out, 7000);
    Synth::Normalize(out, 0.6f);
    return out;
}

std::vector<float> Pickup()
{
    Synth s(62);
    auto out = Synth::Silence(kPickupSeconds);
    // Four rising notes, 3, 7, 11 and 15 semitones above A4. They start 0.07 s apart and last 0.12
    // s, so neighbours overlap; the last ends at 0.33 s of the 0.4 s buffer.
    for (int i = 0; i < 4; ++i)
        s.Add(out, {Wave::Triangle, Note(3 + i * 4), Note(3 + i * 4), 0.07f * static_cast<float>(i), 0.12f,
                    0.003f, 0.08f, 0.5f});
    Synth::Normalize(out, 0.6f);
    return out;
}

std::vector<float> Moan(int variant)
{
    // A low buzzing voice through a wobbling "mouth" (a low-pass that opens and closes).
    Synth s(70 + static_cast<uint64_t>(variant));
    const float len = MoanSeconds(variant);
    const float pitch = 95.0f + 12.0f * static_cast<float>(variant);
    auto out = Synth::Silence(len);
    s.Add(out, {Wave::Saw, pitch, pitch * 0.8f, 0.0f, len, 0.15f, 0.4f, 0.5f, 4.5f, 0.04f});
    // Starts at 1.505 times the pitch, slightly off a pure fifth, so the two saws beat against
    // each other and the voice sounds rough.
    s.Add(out, {Wave::Saw, pitch * 1.505f, pitch * 1.2f, 0.0f, len, 0.2f, 0.4f, 0.2f, 3.0f, 0.05f});
    s.Add(out, {Wave::Noise, 3000, 3000, 0.0f, len, 0.2f, 0.4f, 0.06f});
    const float step = 0.05f;
    // The filter runs slice by slice, each 0.05 s with its own cut-off. It starts at 500 Hz and
    // stays between 50 and 950; for variant 0 it peaks near 0.63 s. Higher variants swing faster.
    for (float t = 0.0f; t < len; t += step)
    {
        const float open = 500.0f + 450.0f * std::sin(t * (2.5f + 0.7f * static_cast<float>(variant)));
        Synth::LowPass(out, open, t, t + step);
    }
    Synth::Drive(out, 1.2f);
    Synth::Normalize(out, 0.7f);
    return out;
}

std::vector<float> Blip(int variant)
{
    Synth s(80 + static_cast<uint64_t>(variant));
    auto out = Synth::Silence(kBlipSeconds);
    // Semitones above A4, one row for each variant, so the variant has to be 0, 1 or 2.
    const int pattern[3][4] = {{12, 19, 7, 24}, {24, 12, 17, 5}, {7, 7, 19, 14}};
    for (int i = 0; i < 4; ++i)
    {
        const float f = Note(pattern[variant][i]);
        // Each note bends up by 5% and lasts 0.06 s of its 0.07 s step, which leaves a short gap.
        // The last one ends at 0.27 s, before the 0.32 s buffer does.
        s.Add(out, {Wave::Square, f, f * 1.05f, 0.07f * static_cast<float>(i), 0.06f, 0.002f, 0.02f, 0.3f, 0,
                    0, 0.5f});
    }
    Synth::LowPass(out, 6000);
    Synth::Normalize(out, 0.5f);
    return out;
}

std::vector<float> Tap()
{
    Synth s(90);
    auto out = Synth::Silence(kTapSeconds);
    // One quick drop from 1400 to 900 Hz, short enough to be heard as a click and not as a note.
    s.Add(out, {Wave::Sine, 1400, 900, 0, 0.05f, 0.001f, 0.04f, 0.6f});
    Synth::Normalize(out, 0.5f);
    return out;
}

std::vector<float> Music()
{
    // 120 bpm, eight bars of A minor: Am F C G twice; bass in eighths, a sixteenth-note
    // arpeggio, a lead on the second pass, and a kit of kick, snare and hat.
    Synth s(100);
    constexpr float beat = kBeat;
    constexpr float bar = kBar;
    constexpr int bars = kBars;
    // The extra second gives sound that runs past the last bar somewhere to go until it is folded
    // back below.
    auto out = Synth::Silence(bar * bars + 1.0f);
    const int roots[4] = {-12, -16, -9, -14};                              // A3, F3, C4, G3 (from A4)
    const int chords[4][3] = {{0, 3, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}}; // minor, major, major, major
    const int lead[16] = {12, 15, 19, 17, 12, 10, 8, 7, 7, 10, 12, 14, 15, 14, 12, 10};
    for (int b = 0; b < bars; ++b)
    {
        const int c = b % 4;
        const float t0 = static_cast<float>(b) * bar;
        for (int e = 0; e < 8; ++e)
        {
            // The bass plays an octave below the root and jumps up to it on every fourth eighth.
            // In the first bar that is 110 Hz, with 220 Hz at e = 3 and e = 7.
            const float f = Note(roots[c] - 12 + (e % 4 == 3 ? 12 : 0));
            s.Add(out, {Wave::Saw, f, f, t0 + static_cast<float>(e) * beat * 0.5f, beat * 0.45f, 0.005f,
                        0.08f, 0.22f});
        }
        for (int x = 0; x < 16; ++x)
        {
            // Three chord notes, then the same three an octave higher, and round again. In bar 0,
            // x = 4 gives step 1 and octave 12, so the note is -12 + 12 + 3 + 12 = 15. The pattern
            // restarts with each bar, as 16 is not a multiple of 6.
            const int step = x % 3;
            const int octave = (x / 3) % 2 ? 12 : 0;
            const float f = Note(roots[c] + 12 + chords[c][step] + octave);
            s.Add(out, {Wave::Square, f, f, t0 + static_cast<float>(x) * beat * 0.25f, beat * 0.2f, 0.003f,
                        0.09f, 0.055f, 0, 0, 0.3f});
        }
        // The lead has one note for each beat of the last four bars, which uses up its 16 entries
        // exactly: bar 5, beat 2 reads lead[6].
        if (b >= 4)
            for (int n = 0; n < 4; ++n)
            {
                const float f = Note(lead[(b - 4) * 4 + n]);
                s.Add(out, {Wave::Triangle, f, f, t0 + static_cast<float>(n) * beat, beat * 0.9f, 0.02f, 0.2f,
                            0.16f, 5.0f, 0.006f});
            }
        for (int q = 0; q < 4; ++q)
        {
            const float tq = t0 + static_cast<float>(q) * beat;
            // Kick on the first and third beats, snare on the second and fourth; the snare is
            // noise with a short pitched knock under it.
            if (q % 2 == 0)
                s.Add(out, {Wave::Sine, 150, 45, tq, 0.22f, 0.001f, 0.15f, 0.7f});
            else
            {
                s.Add(out, {Wave::Noise, 5000, 5000, tq, 0.16f, 0.001f, 0.14f, 0.28f});
                s.Add(out, {Wave::Triangle, 190, 160, tq, 0.1f, 0.001f, 0.08f, 0.25f});
            }
            for (int h = 0; h < 2; ++h)
                s.Add(out, {Wave::Noise, 11000, 11000, tq + static_cast<float>(h) * beat * 0.5f, 0.035f,
                            0.001f, 0.03f, 0.09f});
        }
    }
    Synth::LowPass(out, 9000);
    // The tails past the last bar wrap round onto its start, so the loop point is seamless.
    const std::size_t loop = MusicFrames();
    // The extra part is 1 s and the loop 16 s, so the target index stays inside the first second.
    for (std::size_t i = loop; i < out.size(); ++i)
        out[i - loop] += out[i];
    out.resize(loop);
    // Drive and Normalize come after the fold, because the added tails can raise the peaks at the
    // start.
    Synth::Drive(out, 0.4f);
    Synth::Normalize(out, 0.7f);
    return out;
}

// The boss's loop: four bars at 150 bpm.
constexpr float kBossBeat = 60.0f / 150.0f;
constexpr int kBossBars = 4;

std::size_t BossMusicFrames()
{
    // Four bars of 1.6 s, so 6.4 s. BossMusic resizes to this result, so the declared and actual
    // counts agree however the product rounds.
    return static_cast<std::size_t>(kBossBeat * 4.0f * kBossBars * Synth::kSampleRate);
}

std::vector<float> BossMusic()
{
    // 150 bpm, four bars of D minor over and over: a pounding octave bass in sixteenths, a
    // stabbing minor-second figure, a rising siren on the last bar and a four-on-the-floor kit
    // with a clap. Darker and faster than the run's music, so the fight is heard at once.
    Synth s(130);
    constexpr float beat = kBossBeat;
    constexpr float bar = beat * 4.0f;
    constexpr int bars = kBossBars;
    auto out = Synth::Silence(bar * bars + 1.0f);
    const int roots[bars] = {-19, -19, -21, -16}; // D3, D3, C3, F3 (from A4)
    for (int b = 0; b < bars; ++b)
    {
        const float t0 = static_cast<float>(b) * bar;
        for (int x = 0; x < 16; ++x)
        {
            // Even sixteenths play an octave below the root and odd ones the root itself: about 73
            // and 147 Hz in the first bar.
            const float f = Note(roots[b] - 12 + (x % 2 ? 12 : 0));
            s.Add(out, {Wave::Saw, f, f, t0 + static_cast<float>(x) * beat * 0.25f, beat * 0.22f, 0.003f,
                        0.05f, 0.2f});
        }
        // Stabs on the off-beats: the root and the note a semitone above, a grinding cluster.
        for (int q = 0; q < 4; ++q)
        {
            // Half a beat after each beat: 0.2, 0.6, 1.0 and 1.4 s into the bar.
            const float ts = t0 + (static_cast<float>(q) + 0.5f) * beat;
            for (int n : {0, 1, 7})
            {
                const float f = Note(roots[b] + 12 + n);
                s.Add(out, {Wave::Square, f, f, ts, beat * 0.18f, 0.002f, 0.06f, 0.05f, 0, 0, 0.25f});
            }
        }
        for (int q = 0; q < 4; ++q)
        {
            const float tq = t0 + static_cast<float>(q) * beat;
            s.Add(out, {Wave::Sine, 170, 40, tq, 0.25f, 0.001f, 0.18f, 0.85f});
            if (q % 2 == 1)
            {
                // Two noise bursts 12 ms apart are heard as one ragged clap on the second and
                // fourth beats.
                s.Add(out, {Wave::Noise, 3000, 3000, tq, 0.12f, 0.001f, 0.1f, 0.3f});
                s.Add(out, {Wave::Noise, 3000, 3000, tq + 0.012f, 0.1f, 0.001f, 0.08f, 0.2f});
            }
            // Four hats to the beat, with every other one quieter so that the pulse stays clear.
            for (int h = 0; h < 4; ++h)
                s.Add(out, {Wave::Noise, 12000, 12000, tq + static_cast<float>(h) * beat * 0.25f, 0.025f,
                            0.001f, 0.02f, h % 2 ? 0.05f : 0.08f});
        }
    }
    // The alarm siren over the last bar.
    s.Add(out, {Wave::Triangle, Note(3), Note(15), bar * 3.0f, bar, 0.05f, 0.3f, 0.14f, 7.0f, 0.01f});
    Synth::LowPass(out, 8000);
    const std::size_t loop = BossMusicFrames();
    // The same fold as in Music: the second past the loop point is added onto the start, before
    // the level is set.
    for (std::size_t i = loop; i < out.size(); ++i)
        out[i - loop] += out[i];
    out.resize(loop);
    Synth::Drive(out, 0.6f);
    Synth::Normalize(out, 0.7f);
    return out;
}

// Expects a name from kNames. Anything unmatched gets the music, so a missing branch shows up as
// the wrong sound and not as an error.
std::vector<float> Make(std::string_view name)
{
    if (name == "BossMusic")
        return BossMusic();
    if (name == "JetPackLoop")
        return JetPackLoop();
    if (name == "Shot")
        return Shot(false);
    if (name == "HeavyShot")
        return Shot(true);
    if (name == "Laser")
        return Laser();
    if (name == "Hit")
        return Hit();
    if (name == "Explosion")
        return Explosion();
    if (name == "Coin")
        return Coin();
    if (name == "Pickup")
        return Pickup();
    // The prefix is 10 characters long, so name[10] is the digit: "ZombieMoan3" gives variant 2.
    // The blip prefix below has 9.
    if (name.starts_with("ZombieMoan"))
        return Moan(name[10] - '1');
    if (name.starts_with("RobotBlip"))
        return Blip(name[9] - '1');
    if (name == "Tap")
        return Tap();
    return Music();
}

// What Make(name) will return, in samples, without making it.
std::size_t FramesOf(std::string_view name)
{
    // The one effect whose length is not simply its buffer's, since MakeLoop comes into its
    // recipe.
    if (name == "JetPackLoop")
        return Synth::LoopedFrames(Synth::Frames(kJetPackSeconds), kJetPackBlend);
    if (name == "Shot" || name == "HeavyShot")
        return Synth::Frames(ShotSeconds(name == "HeavyShot"));
    if (name == "Laser")
        return Synth::Frames(kLaserSeconds);
    if (name == "Hit")
        return Synth::Frames(kHitSeconds);
    if (name == "Explosion")
        return Synth::Frames(kExplosionSeconds);
    if (name == "Coin")
        return Synth::Frames(kCoinSeconds);
    if (name == "Pickup")
        return Synth::Frames(kPickupSeconds);
    if (name.starts_with("ZombieMoan"))
        return Synth::Frames(MoanSeconds(name[10] - '1'));
    if (name.starts_with("RobotBlip"))
        return Synth::Frames(kBlipSeconds);
    if (name == "Tap")
        return Synth::Frames(kTapSeconds);
    if (name == "BossMusic")
        return BossMusicFrames();
    return MusicFrames();
}

// Every clip is declared together, the first time any is asked for, so their ids and the
// order the baker makes them in never depend on which sound the game wanted first. Music
// goes to the baker first: it starts with the scene.
struct Library
{
    // Clips are held by pointer so that their addresses stay fixed when the map rehashes; the
    // baker's jobs and the callers of Find keep those addresses.
    std::unordered_map<std::string_view, std::unique_ptr<AudioClip>> clips;

    Library()
    {
        // All the clips exist before the first one is queued, so Bake finds its name in the map;
        // at() would throw for one that was not there.
        for (std::string_view name : kNames)
            clips.emplace(name, std::make_unique<AudioClip>(std::string(name), Synth::kSampleRate,
                                                            FramesOf(name), [name] { return Make(name); }));
        Bake("Music");
        for (std::string_view name : kNames)
            if (name != "Music")
                Bake(name);
    }
    void Bake(std::string_view name)
    {
        const AudioClip* clip = clips.at(name).get();
        // Captures the bare pointer, which relies on the library outliving the job. It is a
        // function-local static, so it lasts until the program exits.
        AssetBaker::Queue([clip] { clip->Samples(); });
    }
};
} // namespace

namespace SoundLibrary
{
const AudioClip* Find(std::string_view name)
{
    // Built by the first call, even when that call asks for an unknown name. The language makes
    // this initialization run once, also when threads race to it.
    static const Library library;
    if (auto it = library.clips.find(name); it != library.clips.end())
        return it->second.get();
    log::Warn("No sound named \"{}\"", name);
    return nullptr;
}

std::span<const std::string_view> Names()
{
    // The span views a constant array, so it stays valid, and asking for the names does not build
    // the library.
    return kNames;
}
} // namespace SoundLibrary
} // namespace gm
