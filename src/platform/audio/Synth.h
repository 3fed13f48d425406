#pragma once

#include "platform/Random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gm
{
// The building blocks our sounds are made of: oscillators, noise, envelopes and a simple
// filter, writing mono float samples. Everything is seeded, so a sound is the same on every
// run and machine.
class Synth
{
public:
    static constexpr int kSampleRate = 44100;

    enum class Wave
    {
        Sine,
        Square,
        Saw,
        Triangle,
        Noise,
    };

    // One voice from t0 for `seconds`, its pitch gliding from f0 to f1 Hz (exponentially),
    // shaped by an attack/decay envelope, added into `out` at `gain`.
    struct Tone
    {
        Wave wave = Wave::Sine;
        float f0 = 440.0f, f1 = 440.0f;
        float start = 0.0f, seconds = 0.1f;
        float attack = 0.005f, release = 0.05f;
        float gain = 0.5f;
        float vibratoHz = 0.0f, vibratoDepth = 0.0f; // depth as a fraction of the pitch
        float duty = 0.5f;                           // square waves
    };

    explicit Synth(uint64_t seed) : _random(seed) {}

    // Samples in `seconds` of sound: the length of Silence(seconds).
    static std::size_t Frames(float seconds);
    // The length MakeLoop(seconds) leaves of a buffer `frames` long.
    static std::size_t LoopedFrames(std::size_t frames, float seconds);

    static std::vector<float> Silence(float seconds);
    void Add(std::vector<float>& out, const Tone& tone);
    // One-pole low-pass over [from, to) seconds (the whole buffer by default).
    static void LowPass(std::vector<float>& out, float cutoffHz, float from = 0.0f, float to = -1.0f);
    static void HighPass(std::vector<float>& out, float cutoffHz);
    // Soft clipping to keep peaks inside [-1, 1] and add a little grit.
    static void Drive(std::vector<float>& out, float amount);
    static void Normalize(std::vector<float>& out, float peak);
    // Blends the end into the start over `seconds`, so the buffer loops without a click.
    static void MakeLoop(std::vector<float>& out, float seconds);
    static void FadeOut(std::vector<float>& out, float seconds);

private:
    float Sample(Wave wave, float phase, float duty);

    Random _random;
};
} // namespace gm
