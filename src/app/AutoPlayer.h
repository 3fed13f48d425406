#pragma once

#include "platform/Input.h"

namespace gm::app
{
// A simple built-in player for soak runs and demos: it keeps the hero flying in a band
// above the ground by holding and releasing the lift, and continues after a run ends.
class AutoPlayer final : public IInputBackend
{
public:
    // Hover between these heights above the hero's start position.
    float LowHeight = 1.0f;
    float HighHeight = 5.0f;

    void Poll(Input& input, uint64_t frame) override;

private:
    bool _lifting = false;
};
} // namespace gm::app
