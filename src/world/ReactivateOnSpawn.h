#pragma once

#include "platform/core/Component.h"

namespace gm
{
// On a child of a pooled template: the spawner switches the child back on with each spawn
// (a pickup taken in an earlier life comes back).
class ReactivateOnSpawn : public Component
{
public:
    bool ShouldReactivate = true;

    void Reactivate();
};
} // namespace gm
