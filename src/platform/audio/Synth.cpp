/*
 * Shapes sound as mono float buffers: a caller takes a zeroed vector from Silence, mixes voices
 * into it with Add, then filters, drives, normalises, loops or fades that same vector. Times
 * arrive in seconds and become sample counts through one helper, so the methods agree on lengths.
 * Only noise draws on the random generator, so the order in which noise voices are added to a
 * Synth changes how they sound.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
constexpr float kTau = 6.28318530718f;
std::size_t ToIndex(float seconds)
{
    // Rounds down, and a negative time counts as zero: 0.5 s gives 22050 samples.
    return static_cast<std::size_t>(std::max(0.0f, seconds) * Synth::kSampleRate);
}
} // namespace

std::size_t Synth::Frames(float seconds)
{
    return ToIndex(seconds);
}

std::size_t Synth::LoopedFrames(std::size_t frames, float seconds)
{
    // Must use the same cap as MakeLoop, which never overlaps more than half the buffer: 100
    // frames and a longer overlap leave 50.
    return frames - std::min(ToIndex(seconds), frames / 2);
}

std::vector<float> Synth::Silence(float seconds)
{
    return std::vector<float>(ToIndex(seconds), 0.0f);
}

float Synth::Sample(Wave wave, float phase, float duty)
{
    switch (wave)
    {
    case Wave::Sine:
        return std::sin(phase * kTau);
    case Wave::Square:
        return phase < duty ? 1.0f : -1.0f;
    case Wave::Saw:
        return 2.0f * phase - 1.0f;
    case Wave::Triangle:
        // Rises from -1 at phase 0 to 1 at 0.5, then falls back.
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Noise:
        return _random.Range(-1.0f, 1.0f);
    }
    return 0.0f;
}

void Synth::Add(std::vector<float>& out, const Tone& t)
{
    const std::size_t begin = ToIndex(t.start);
    const std::size_t count = ToIndex(t.seconds);
    if (begin >= out.size() || count == 0)
        return;
    // A voice running past the end is cut there; the buffer never grows.
    const std::size_t end = std::min(out.size(), begin + count);
    // An exponential glide needs two positive pitches, otherwise f0 is held. From 440 to 880 Hz
    // the ratio is 2, so halfway through the pitch is about 622 Hz.
    const float ratio = t.f0 > 0.0f && t.f1 > 0.0f ? t.f1 / t.f0 : 1.0f;
    float phase = 0.0f;
    float held = 0.0f; // noise is held per cycle, so its pitch means something
    float lastPhase = 1.0f;
    for (std::size_t i = begin; i < end; ++i)
    {
        const float local = static_cast<float>(i - begin) / kSampleRate;
        const float k = t.seconds > 0.0f ? local / t.seconds : 0.0f;
        float f = t.f0 * std::pow(ratio, k);
        if (t.vibratoHz > 0.0f)
            f *= 1.0f + t.vibratoDepth * std::sin(local * t.vibratoHz * kTau);
        // Phase is accumulated, not computed from time, so a changing pitch causes no jumps in the
        // wave.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        float s;
        if (t.wave == Wave::Noise)
        {
            if (phase < lastPhase)
                held = Sample(Wave::Noise, 0.0f, 0.5f);
            s = held;
        }
        else
            s = Sample(t.wave, phase, t.duty);
        lastPhase = phase;
        float env = 1.0f;
        if (t.attack > 0.0f && local < t.attack)
            env = local / t.attack;
        const float remain = t.seconds - local;
        // Taking the smaller ramp keeps a short tone smooth where attack and release overlap.
        if (t.release > 0.0f && remain < t.release)
            env = std::min(env, std::max(0.0f, remain / t.release));
        out[i] += s * env * t.gain;
    }
}

void Synth::LowPass(std::vector<float>& out, float cutoffHz, float from, float to)
{
    const float dt = 1.0f / kSampleRate;
    const float rc = 1.0f / (kTau * std::max(cutoffHz, 1.0f));
    const float a = dt / (rc + dt);
    const std::size_t begin = ToIndex(from);
    const std::size_t end = to < 0.0f ? out.size() : std::min(out.size(), ToIndex(to));
    float y = 0.0f;
    for (std::size_t i = begin; i < end; ++i)
    {
        y += a * (out[i] - y);
        out[i] = y;
    }
}

void Synth::HighPass(std::vector<float>& out, float cutoffHz)
{
    const float dt = 1.0f / kSampleRate;
    const float rc = 1.0f / (kTau * std::max(cutoffHz, 1.0f));
    const float a = rc / (rc + dt);
    float y = 0.0f, x0 = 0.0f;
    for (float& s : out)
    {
        y = a * (y + s - x0);
        x0 = s;
        s = y;
    }
}

void Synth::Drive(std::vector<float>& out, float amount)
{
    const float k = 1.0f + amount;
    // Dividing by this maps a full-scale input of 1 back to 1.
    const float norm = std::tanh(k);
    for (float& s : out)
        s = std::tanh(s * k) / norm;
}

void Synth::Normalize(std::vector<float>& out, float peak)
{
    float m = 0.0f;
    for (float s : out)
        m = std::max(m, std::fabs(s));
    // Near silence is left alone, which also avoids dividing by zero.
    if (m <= 1e-6f)
        return;
    const float g = peak / m;
    for (float& s : out)
        s *= g;
}

void Synth::MakeLoop(std::vector<float>& out, float seconds)
{
    const std::size_t n = std::min(ToIndex(seconds), out.size() / 2);
    if (n == 0)
        return;
    // The last n samples fade into the first n, then are dropped.
    for (std::size_t i = 0; i < n; ++i)
    {
        // With 10 samples and n = 2, the new first sample is old sample 8 and the buffer now ends
        // at old sample 7, so the wrap joins two neighbours.
        const float k = static_cast<float>(i) / static_cast<float>(n);
        out[i] = out[i] * k + out[out.size() - n + i] * (1.0f - k);
    }
    out.resize(out.size() - n);
}

void Synth::FadeOut(std::vector<float>& out, float seconds)
{
    const std::size_t n = std::min(ToIndex(seconds), out.size());
    for (std::size_t i = 0; i < n; ++i)
        out[out.size() - n + i] *= 1.0f - static_cast<float>(i) / static_cast<float>(n);
}
} // namespace gm
