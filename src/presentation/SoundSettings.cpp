/*
 * Turns the two sound switches into a JSON object and back, checking the whole input before
 * writing either switch.
 */
#include "presentation/SoundSettings.h"

#include <nlohmann/json.hpp>

namespace gm
{
nlohmann::json ToJson(const SoundSettings& settings)
{
    return nlohmann::json{{"MusicOn", settings.MusicOn}, {"SfxOn", settings.SfxOn}};
}

bool FromJson(const nlohmann::json& value, SoundSettings& out)
{
    if (!value.is_object())
        return false;
    const auto music = value.find("MusicOn");
    const auto sfx = value.find("SfxOn");
    // An object such as {"MusicOn": false, "SfxOn": 1} is refused here, before the first
    // assignment.
    if (music == value.end() || sfx == value.end() || !music->is_boolean() || !sfx->is_boolean())
        return false;
    out.MusicOn = music->get<bool>();
    out.SfxOn = sfx->get<bool>();
    return true;
}
} // namespace gm
