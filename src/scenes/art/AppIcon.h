#pragma once

#include "platform/render/Image.h"

namespace gm::art
{
// The game's icon for desktops and launchers: the robot's head with its glowing visor over the
// night sky of the city, in the game's palette, `size` pixels square (256 for the installed icon).
Image AppIcon(int size);
} // namespace gm::art
