#pragma once

#include <filesystem>
#include <string>

namespace gm
{
// The build's full version: the declared app version, a dot, and the build number from
// "BuildCommit.txt" among the packaged assets (first line, trimmed; "0" when unreadable).
class AppVersion
{
public:
    static std::string GetVersion();
    // Read once and cached; an empty result is not cached, so the next call reads again.
    static std::string GetBuildNumber();
    static std::string GetFullVersion();
    // The whole text of a packaged asset (without a UTF-8 byte-order mark), or `defaultTextData`
    // when it cannot be read as a file.
    static std::string ReadTextDataSync(const std::filesystem::path& filePath,
                                        const std::string& defaultTextData);

    // The packaged assets folder (the running engine's, else the one beside the executable).
    static std::filesystem::path AssetsFolder();
    // Forgets the cached build number (tests, or a new assets folder).
    static void ClearCache();

private:
    static std::string _commitId;
};
} // namespace gm
