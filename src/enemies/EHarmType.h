#pragma once

#include <cstdint>

namespace gm
{
// How a barricade harms what touches it.
enum class EHarmType : int32_t
{
    // Damage at the start of each contact.
    Once = 0,
    // Damage per second while the contact lasts.
    Continuous = 1,
};
} // namespace gm
