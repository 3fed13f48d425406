#pragma once

#include "platform/core/Component.h"

namespace gm
{
// Marks where the level places its hero.
class StartingPosition : public Component
{
};
} // namespace gm
