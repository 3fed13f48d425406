#pragma once

#include "platform/core/Component.h"

namespace gm
{
// Keeps its object (its root, with everything under it) across scene loads.
class DoNotDestroy : public Component
{
public:
    void Awake() override;
};
} // namespace gm
