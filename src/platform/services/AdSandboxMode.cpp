/*
 * Converts sandbox modes to text and back, and names the results of showing an ad.
 */
#include "platform/services/AdSandboxMode.h"

#include "platform/services/IAdService.h"

namespace gm
{
std::optional<AdSandboxMode> ParseAdSandboxMode(std::string_view text)
{
    // Compares against AdSandboxModeName, so each spelling is kept in one place; the match is
    // exact, and "OK" gives nullopt.
    for (AdSandboxMode mode :
         {AdSandboxMode::Ok, AdSandboxMode::NotReady, AdSandboxMode::Fail, AdSandboxMode::Off})
        if (AdSandboxModeName(mode) == text)
            return mode;
    return std::nullopt;
}

std::string_view AdSandboxModeName(AdSandboxMode mode)
{
    switch (mode)
    {
    case AdSandboxMode::Ok:
        return "ok";
    case AdSandboxMode::NotReady:
        return "not-ready";
    case AdSandboxMode::Fail:
        return "fail";
    case AdSandboxMode::Off:
        return "off";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "ok";
}

std::string_view ShowResultName(ShowResult result)
{
    switch (result)
    {
    case ShowResult::Failed:
        return "Failed";
    case ShowResult::Skipped:
        return "Skipped";
    case ShowResult::Finished:
        return "Finished";
    }
    return "Failed";
}
} // namespace gm
