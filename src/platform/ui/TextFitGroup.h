#pragma once

#include "platform/core/Component.h"

namespace gm::ui
{
// Labels that read as one table (the rows of a list, the cells of a grid) grow with the
// player's text size as one: each draws at the smallest size any of them fits at, so no row
// stays small beside its neighbours. The agreement holds until the text size changes; the
// first frame after a change may draw a member larger, the next one draws them all alike.
class TextFitGroup : public Component
{
public:
    // A member that fits at `fitted` (a share of the canvas scale) while `wanted` is asked
    // for; returns the size the group agrees on.
    float Agree(float wanted, float fitted);

private:
    float _wanted = -1.0f;
    float _agreed = 0.0f;
};
} // namespace gm::ui
