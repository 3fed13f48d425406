#include "platform/core/Time.h"

#include <algorithm>

namespace gm
{
void Time::BeginFrame(float unscaledDelta, bool held)
{
    unscaledDelta = std::max(0.0f, unscaledDelta);
    _unscaledDeltaTime = unscaledDelta;
    _unscaledTime += unscaledDelta;
    _deltaTime = held ? 0.0f : std::min(unscaledDelta, kMaximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    _fixedAccumulator += _deltaTime;
    ++_frameCount;
}

bool Time::NextFixedStep()
{
    // A small tolerance keeps 0.02 + 0.02 + ... from falling a hair short of a due step.
    if (_fixedAccumulator + 1e-6 < kFixedDeltaTime)
    {
        _inFixedStep = false;
        return false;
    }
    _fixedAccumulator -= kFixedDeltaTime;
    _fixedTime += kFixedDeltaTime;
    _inFixedStep = true;
    return true;
}
} // namespace gm
