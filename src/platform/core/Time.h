#pragma once

#include <cstdint>

namespace gm
{
// Game time as the components see it. "Now" is scaled game time; it stops while the
// time scale is 0. During physics steps DeltaTime() is the fixed step and Now() the physics clock.
class Time
{
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A frame longer than this (a hitch, a debugger stop) is cut short, so physics never
    // has to catch up more than a few steps at once.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float Now() const { return static_cast<float>(NowPrecise()); }
    // Clocks are kept in double so that long runs and sums of frame times stay exact enough
    // for waits to resume on the frame they should.
    double NowPrecise() const { return _inFixedStep ? _fixedTime : _time; }
    float DeltaTime() const { return _inFixedStep ? kFixedDeltaTime : _deltaTime; }
    float FrameTime() const { return static_cast<float>(_time); }
    float FrameDeltaTime() const { return _deltaTime; }
    float FixedTime() const { return static_cast<float>(_fixedTime); }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    float UnscaledTime() const { return static_cast<float>(_unscaledTime); }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    uint64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    float TimeScale() const { return _timeScale; }
    // Negative scales are treated as 0.
    void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }

    // Engine side: advances the frame clocks by an unscaled frame length. A held frame moves
    // only the unscaled clocks: scaled time, physics and waits stand still as at time scale 0,
    // and the time scale stays what it was.
    void BeginFrame(float unscaledDelta, bool held = false);
    // Engine side: true while another fixed step is due this frame; advances the physics clock.
    bool NextFixedStep();
    void EndFixedSteps() { _inFixedStep = false; }

private:
    double _time = 0.0;
    float _deltaTime = 0.0f;
    double _fixedTime = 0.0;
    double _fixedAccumulator = 0.0;
    double _unscaledTime = 0.0;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    uint64_t _frameCount = 0;
    bool _inFixedStep = false;
};
} // namespace gm
