#pragma once

#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"

#include <filesystem>

namespace gm
{
class IClock;

// Loads and saves the record at <data folder>/save.dat. A save.dat that cannot be read as a
// record is never used nor overwritten: it is kept aside under a new name, and the record comes
// from save.dat.bak when that decodes, else from the defaults, with one log line naming the files.
class SaveStore
{
public:
    // The clock only stamps the names of damaged files kept aside.
    SaveStore(const std::filesystem::path& dataDir, const IClock& clock);

    enum class Source
    {
        Defaults, // no file: a first start
        File,
        Backup,   // save.dat was missing or damaged
        Recovery, // save.dat (and any backup) damaged: defaults
    };
    // The record, every table present. Nothing is written.
    SaveData Load(Source* source = nullptr);
    // Encodes and writes crash-safely; logs "Data saved." on success and the reason on failure.
    bool Save(const SaveData& data);

    const SaveFile& File() const { return _file; }

private:
    std::optional<SaveData> TryDecode(const std::filesystem::path& path, bool& missing,
                                      std::string& error) const;
    std::string KeepAside(const std::filesystem::path& path) const;

    SaveFile _file;
    const IClock& _clock;
    // False while a save.dat that failed to decode is still in place (it could not be moved):
    // it must not become the backup.
    bool _fileIsGood = true;
};
} // namespace gm
