#pragma once

#include "platform/core/Component.h"

namespace gm
{
// Reports the pause layer's retry and quit to analytics, with the seconds since the run's
// session started. (Resuming and leaving the run are the layer's own buttons.)
class PausePanel : public Component
{
public:
    void OnRetry();
    void OnQuit();

private:
    float SecondsIntoSession() const;
};
} // namespace gm
