#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <string>

namespace gm
{
// A splash that fades in from black and, when AutoSkipDelay is above 1 s, fades out after it
// and opens FirstLevel. With a delay of 1 s or less it never leaves by itself.
class SplashScreen : public Component
{
public:
    std::string FirstLevel;
    float AutoSkipDelay = 2.0f;

    void Start() override;
    Routine LoadFirstLevel();

private:
    float _delayAfterClick = 1.0f;
};
} // namespace gm
