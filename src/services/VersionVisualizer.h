#pragma once

#include "platform/core/Component.h"

namespace gm
{
// Shows the full version ("0.1.0.a1b2c3d") in the Text on its object when created.
class VersionVisualizer : public Component
{
public:
    void Awake() override;
};
} // namespace gm
