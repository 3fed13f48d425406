#include "services/AppVersion.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"

#include <fstream>
#include <iterator>
#include <string_view>

#ifndef GRAVEMAW_VERSION
#define GRAVEMAW_VERSION "0.0.0"
#endif

namespace gm
{
std::string AppVersion::_commitId;

std::string AppVersion::GetVersion()
{
    return GRAVEMAW_VERSION;
}

std::filesystem::path AppVersion::AssetsFolder()
{
    if (Engine* engine = Engine::Active())
        return engine->GetPaths().assetsDir;
    return Paths::Default().assetsDir;
}

std::string AppVersion::ReadTextDataSync(const std::filesystem::path& filePath,
                                         const std::string& defaultTextData)
{
    const std::filesystem::path path = AssetsFolder() / filePath;
    // Assets packed inside an app package are read as URLs there; on the desktop they are
    // plain files, and the game makes no web requests for them.
    if (path.string().find("://") != std::string::npos)
    {
        log::Warn("Asset {} is not a local file; using its default", path.string());
        return defaultTextData;
    }
    // A folder (or anything else that is not a file) of that name opens on some systems and
    // then reads as empty; it is as unreadable as a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return defaultTextData;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return defaultTextData;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return defaultTextData;
    // Text is read as a text reader would: a UTF-8 byte-order mark is not part of it.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom))
        text.erase(0, bom.size());
    return text;
}

std::string AppVersion::GetBuildNumber()
{
    if (_commitId.empty())
    {
        const std::string text = ReadTextDataSync("BuildCommit.txt", "0");
        const std::size_t end = text.find_first_of("\r\n");
        const std::string first = text.substr(0, end);
        const char* space = " \t\v\f";
        const std::size_t b = first.find_first_not_of(space);
        _commitId =
            b == std::string::npos ? std::string() : first.substr(b, first.find_last_not_of(space) - b + 1);
    }
    return _commitId;
}

std::string AppVersion::GetFullVersion()
{
    return GetVersion() + "." + GetBuildNumber();
}

void AppVersion::ClearCache()
{
    _commitId.clear();
}
} // namespace gm
