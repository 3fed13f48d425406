#pragma once

#include "platform/input/InputBindings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace gm
{
// What the player chose on the settings screen besides the volumes: the controls and the
// comfort switches. One per process: the device layer, the camera, the flashes and the
// labels all read the same.
class PlayerSettings
{
public:
    static constexpr const char* kFolder = "settings";
    static constexpr const char* kFileName = "controls.json";
    static constexpr int kTextScales[] = {100, 125, 150};

    InputBindings bindings = InputBindings::Defaults();
    bool reduceShake = false;
    bool reduceFlashes = false;
    int textScalePercent = 100;
    // A window shows every refresh of the display, drawn between the game's steps; off, it
    // shows the steps alone (the game steps 30 times a second either way).
    bool presentEveryRefresh = true;

    static PlayerSettings& Current();

    // Camera shake is multiplied by this: 0 with reduced shake.
    float ShakeScale() const { return reduceShake ? 0.0f : 1.0f; }
    // Hit and screen flashes are multiplied by this.
    float FlashScale() const { return reduceFlashes ? 0.25f : 1.0f; }
    float TextScale() const { return static_cast<float>(textScalePercent) / 100.0f; }
    // The next of the text scales, round to the first.
    void CycleTextScale();

    nlohmann::json ToJson() const;
    static std::optional<PlayerSettings> FromJson(const nlohmann::json& value, std::string& why);

    // The file in `dataDir`; a missing file leaves the defaults, a damaged one too, with one
    // log line. Returns whether the file was read.
    bool Load(const std::filesystem::path& dataDir);
    // Written whole or not at all; false (logged) when it could not be.
    bool Save(const std::filesystem::path& dataDir) const;
    // Loads the first time it is asked for a folder (each scene's managers ask).
    void LoadOnce(const std::filesystem::path& dataDir);

    bool operator==(const PlayerSettings& other) const
    {
        return bindings == other.bindings && reduceShake == other.reduceShake &&
               reduceFlashes == other.reduceFlashes && textScalePercent == other.textScalePercent &&
               presentEveryRefresh == other.presentEveryRefresh;
    }

private:
    std::filesystem::path _loadedFrom;
};
} // namespace gm
