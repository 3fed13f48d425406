#pragma once

#include <nlohmann/json_fwd.hpp>

namespace gm
{
// The sound manager's own on/off switches, kept in "sound.settings".
struct SoundSettings
{
    bool MusicOn = true;
    bool SfxOn = true;
};

nlohmann::json ToJson(const SoundSettings& settings);
// False, leaving `out` as it was, unless `value` is an object holding both switches as
// booleans: a half-readable file does not half-change the settings.
bool FromJson(const nlohmann::json& value, SoundSettings& out);
} // namespace gm
