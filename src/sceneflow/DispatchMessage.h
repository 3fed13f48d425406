#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <string>
#include <string_view>

namespace gm
{
class Time;
namespace ui
{
class Graphic;
}

// The message that sends the robot of the coming run out, and its fade in.
namespace DispatchMessage
{
inline constexpr std::string_view kPrefix = "T19 Security Robot Dispatched\nDesignation: ";

std::string Text(std::string_view designation);
// Waits `afterSeconds`, then raises the graphic's alpha by frame time / `duration` each frame
// from wherever it stands until it is 1. Ends early when the graphic goes.
Routine FadeIn(Handle<ui::Graphic> graphic, float afterSeconds, float duration, const Time& time);
} // namespace DispatchMessage
} // namespace gm
