#pragma once

namespace gm
{
struct Template;

// Street props scrolling past on the pavement behind the action: nothing touches them.
const Template& StreetLampTemplate();
const Template& CarWreckTemplate();
const Template& TrashBinTemplate();
} // namespace gm
