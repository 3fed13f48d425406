#pragma once

#include "platform/core/Component.h"

namespace gm
{
// Reads the player's controls and comfort switches from the data folder when the first
// scene starts (later scenes find them read).
class ControlSettingsLoader : public Component
{
public:
    void Awake() override;
};
} // namespace gm
