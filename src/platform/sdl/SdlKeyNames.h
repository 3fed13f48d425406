#pragma once

namespace gm
{
// Gives the binding table SDL's names of keys and pad buttons ("Space", "Left Shift", "A").
void InstallSdlKeyNames();
} // namespace gm
