#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace gm
{
// A small settings file of the game's own (the sound switches and the like): one JSON value
// in a named folder of the per-user data folder, written so that a crash leaves the old or
// the new file, never half of one.
class SettingsFile
{
public:
    enum class ReadResult
    {
        Read,
        Missing,
        Unreadable, // exists but cannot be opened or read (logged)
        Damaged,    // not JSON, or larger than kMaxBytes (logged)
    };

    // Nobody's settings come near this; a bigger file is not ours.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    // `folder` and `fileName` are relative names without ".."; anything else makes the file
    // invalid, and every operation on it fails.
    SettingsFile(const std::filesystem::path& dataDir, std::string_view folder, std::string_view fileName);

    bool IsValid() const { return !_path.empty(); }
    const std::filesystem::path& Path() const { return _path; }

    // Fills `out` only when the result is Read.
    ReadResult Read(nlohmann::json& out) const;
    // What Read makes of a file's bytes: Read, filling `out`, or Damaged with the reason in `why`.
    static ReadResult Parse(std::string_view bytes, nlohmann::json& out, std::string& why);
    // False (with a log line) when the file could not be written; the old one is then kept.
    bool Write(const nlohmann::json& value) const;
    // The same without waiting for the disk: written by the game's write-behind thread, which
    // logs a failure. Reads and deletes of the file wait for it. False only when the file is
    // invalid.
    bool WriteLater(const nlohmann::json& value) const;
    // True when no file is left afterwards.
    bool Delete() const;

private:
    std::filesystem::path _path;
};
} // namespace gm
