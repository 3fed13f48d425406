#pragma once

#include "platform/services/AdSandboxMode.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace gm
{
// What services/ads.settings of the data folder says: the sandbox's switch ("mode") and the
// advertising game ids ("googlePlayId", "appStoreId"). Each entry counts only when it is a
// string; anything else in the file is ignored.
struct AdSettings
{
    std::optional<AdSandboxMode> mode;
    // A "mode" string that names no mode (the caller says so and keeps adverts working).
    std::optional<std::string> unknownMode;
    std::optional<std::string> googlePlayId;
    std::optional<std::string> appStoreId;
};

// Never fails: a value that is not an object holds no settings.
AdSettings ParseAdSettings(const nlohmann::json& value);
} // namespace gm
