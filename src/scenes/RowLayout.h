#pragma once

#include "platform/core/Component.h"

namespace gm
{
// Lays the active children of its object out in one row, centred, each at its own width and
// Spacing apart (the option rows of the boost panel and the revive screen).
class RowLayout : public Component
{
public:
    float Spacing = 32.0f;

    void LateUpdate() override;
    // Places the children now (it also happens every frame).
    void Arrange();
};
} // namespace gm
