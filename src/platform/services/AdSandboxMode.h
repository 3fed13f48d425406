#pragma once

#include <optional>
#include <string_view>

namespace gm
{
// The desktop advert service's switch: adverts work, are never ready, fail once started, or
// the service is not initialised at all (a platform it does not support).
enum class AdSandboxMode
{
    Ok,
    NotReady,
    Fail,
    Off,
};

// "ok", "not-ready", "fail", "off".
std::optional<AdSandboxMode> ParseAdSandboxMode(std::string_view text);
std::string_view AdSandboxModeName(AdSandboxMode mode);
} // namespace gm
