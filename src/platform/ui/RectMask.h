#pragma once

#include "platform/core/Component.h"

namespace gm::ui
{
// Clips the object's children to its rectangle, for drawing and for pointers alike
// (the viewport of a scrolling list).
class RectMask : public Component
{
};
} // namespace gm::ui
