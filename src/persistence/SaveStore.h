#pragma once

#include "persistence/SaveData.h"
#include "persistence/SaveEncoder.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveWriter.h"

#include <filesystem>

namespace gm
{
class IClock;

// Loads and saves the record at <data folder>/save.dat. A save.dat that cannot be read as a
// record is never used nor overwritten: it is kept aside under a new name, and the record comes
// from save.dat.bak when that decodes, else from the defaults, with one log line naming the files.
// Saves are encoded by the caller and written by a SaveWriter in the background.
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
    // The record, every table present, after any save still being written is finished. Nothing
    // is written.
    SaveData Load(Source* source = nullptr);
    // Encodes the record and hands it to the writer, which writes it crash-safely and logs "Data
    // saved." (or, once for a run of failures, why not). False, with a log line, only when the
    // record cannot be encoded; the writer's outcome is Flush's.
    bool Save(const SaveData& data);
    // Waits for the writer; false when the last save could not be written.
    bool Flush() { return _writer.Flush(); }
    // Once per run of failed saves, why in a few words (see SaveWriter).
    bool TakeFailureNews(std::string& reason) { return _writer.TakeFailureNews(reason); }
    // Tests make the disk fail through this.
    void SetFaultHook(SaveFile::FaultHook hook) { _writer.SetFaultHook(std::move(hook)); }

    const SaveFile& File() const { return _file; }

private:
    std::optional<SaveData> TryDecode(const std::filesystem::path& path, bool& missing,
                                      std::string& error) const;
    std::string KeepAside(const std::filesystem::path& path) const;

    SaveFile _file;
    const IClock& _clock;
    SaveRecordEncoder _encoder;
    std::vector<uint8_t> _encoded; // reused by every save
    SaveWriter _writer;
};
} // namespace gm
