// The sound switches' file (sound.settings) on arbitrary bytes, through the settings-file reader
// and the switches' own reading: never a crash; a file that is not read leaves the switches as
// they were; what is read survives being written and read again.

#include "platform/files/SettingsFile.h"
#include "presentation/SoundSettings.h"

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
    gm::SoundSettings settings{false, true};
    if (!gm::FromJson(value, settings))
    {
        if (settings.MusicOn || !settings.SfxOn)
            std::abort();
        return 0;
    }
    nlohmann::json again;
    gm::SoundSettings reread{!settings.MusicOn, !settings.SfxOn};
    if (gm::SettingsFile::Parse(gm::ToJson(settings).dump(2), again, why) !=
            gm::SettingsFile::ReadResult::Read ||
        !gm::FromJson(again, reread) || reread.MusicOn != settings.MusicOn || reread.SfxOn != settings.SfxOn)
        std::abort();
    return 0;
}
