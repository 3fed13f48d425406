#pragma once

#include "platform/Component.h"

namespace gm
{
// Marks where the level places its hero.
class StartingPosition : public Component
{
};
} // namespace gm
