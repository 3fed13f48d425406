// The advert sandbox's file (services/ads.settings) on arbitrary bytes, through the settings-file
// reader and the advert settings' reading: never a crash, and a mode is either one of the four
// or reported as unknown, never both.

#include "platform/files/SettingsFile.h"
#include "platform/services/AdSettings.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    nlohmann::json value;
    std::string why;
    if (gm::SettingsFile::Parse(bytes, value, why) != gm::SettingsFile::ReadResult::Read)
    {
        if (why.empty())
            std::abort();
        return 0;
    }
    const gm::AdSettings settings = gm::ParseAdSettings(value);
    if (settings.mode && (settings.unknownMode ||
                          gm::ParseAdSandboxMode(gm::AdSandboxModeName(*settings.mode)) != settings.mode))
        std::abort();
    if (settings.unknownMode && gm::ParseAdSandboxMode(*settings.unknownMode))
        std::abort();
    return 0;
}
