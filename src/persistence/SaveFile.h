#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// The save on disk. Writing never leaves a half-written save.dat: the bytes go to a temporary
// file in the same folder, are flushed to the disk, and the temporary file is renamed over
// save.dat, whose previous content is kept as save.dat.bak. A crash or power cut at any moment
// leaves save.dat either as it was or as it is meant to be.
class SaveFile
{
public:
    explicit SaveFile(std::filesystem::path file);

    const std::filesystem::path& Path() const { return _path; }
    const std::filesystem::path& BackupPath() const { return _backup; }

    enum class ReadStatus
    {
        Ok,
        Missing,
        Failed,
    };
    // Reads a whole file, refusing one past `maxBytes`.
    static ReadStatus Read(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& out,
                           std::string& error);

    // Writes `bytes` as save.dat. With keepPrevious, a save.dat already there becomes
    // save.dat.bak; a failure to make that copy is reported in `warning` but does not stop the
    // save. On failure save.dat is untouched, and `errorCode` (when given) holds the errno of
    // the step that failed.
    bool Write(std::span<const uint8_t> bytes, bool keepPrevious, std::string& error, std::string& warning,
               int* errorCode = nullptr);

    // Tests make the disk fail through this (a full disk cannot be had without mount rights):
    // asked before every write to the disk, it answers 0 to go on or the errno the write then
    // fails with. Set it only while nothing is being written.
    using FaultHook = std::function<int()>;
    void SetFaultHook(FaultHook hook) { _faults = std::move(hook); }

    // Renames `file` to "<file>.damaged-<stamp>" (or "-2", "-3"... after it when that name is
    // taken), never replacing anything. Returns the new name.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                          std::string_view stamp, std::string& error);

private:
    bool KeepBackup(std::string& error);

    // Every name a write uses, made once: the writer saves many times a second.
    std::filesystem::path _path;
    std::filesystem::path _temp;
    std::filesystem::path _backup;
    std::filesystem::path _backupTemp;
    std::filesystem::path _folder;
    FaultHook _faults;
};
} // namespace gm
