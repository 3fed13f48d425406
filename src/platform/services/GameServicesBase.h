#pragma once

#include "platform/services/IGameServices.h"

namespace gm
{
// What the desktop game services share: answers queued for the next Update.
class GameServicesBase : public IGameServices
{
public:
    void Activate() override { _activated = true; }
    bool IsActivated() const override { return _activated; }
    void Update(float unscaledDeltaTime) override;

protected:
    void Later(std::function<void()> answer) { _queued.push_back(std::move(answer)); }

private:
    bool _activated = false;
    std::vector<std::function<void()>> _queued;
};
} // namespace gm
