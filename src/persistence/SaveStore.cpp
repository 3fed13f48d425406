/*
 * Turns save.dat or its backup into a record, and later records into bytes for the background
 * writer. Load tries the main file, then the backup, then falls back to defaults, and tries to
 * move a damaged main file aside before it looks at the backup. TryDecode tells an absent file
 * from an unreadable one, since only the second leaves something to rescue. Load waits for the
 * writer to finish, while Save only hands over.
 */
#include "persistence/SaveStore.h"

#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "persistence/SaveFormatLimits.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include <cstdio>

namespace gm
{
// _file is declared before _writer, so its path is ready when the writer is built from it. The
// clock is held by reference and must outlive the store.
SaveStore::SaveStore(const std::filesystem::path& dataDir, const IClock& clock)
    : _file(dataDir / "save.dat"), _clock(clock), _writer(_file.Path())
{
}

std::optional<SaveData> SaveStore::TryDecode(const std::filesystem::path& path, bool& missing,
                                             std::string& error) const
{
    std::vector<uint8_t> bytes;
    const auto status = SaveFile::Read(path, save_format::kMaxStreamBytes, bytes, error);
    // Set before the early return, because an absent file and an unreadable one both come back as
    // an empty optional and Load treats them differently.
    missing = status == SaveFile::ReadStatus::Missing;
    if (status != SaveFile::ReadStatus::Ok)
        return std::nullopt;
    SaveData data;
    if (!DecodeSaveData(bytes, data, error))
        return std::nullopt;
    data.CreateMissingTables();
    return data;
}

std::string SaveStore::KeepAside(const std::filesystem::path& path) const
{
    const auto now = std::chrono::floor<std::chrono::seconds>(_clock.NowLocal());
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date(day);
    // Time since local midnight gives the last six digits: 09:05:02 becomes 090502. With a
    // four-digit year the stamp is 15 characters plus its terminator.
    const std::chrono::hh_mm_ss time(now - day);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    std::string error;
    if (auto kept = SaveFile::KeepAside(path, stamp, error))
        return "kept it as " + kept->string();
    return "could not keep it aside (" + error + ")";
}

SaveData SaveStore::Load(Source* source)
{
    auto report = [&](Source s)
    {
        if (source)
            *source = s;
    };
    // The file must hold the newest record before it is read.
    _writer.Flush();
    const auto main = _file.Path();
    const auto backup = _file.BackupPath();
    bool missing = false;
    std::string error;
    if (auto data = TryDecode(main, missing, error))
    {
        // This file has just decoded, so it may become the backup even if an earlier Load had
        // forbidden that.
        _writer.KeepPreviousAsBackup(true);
        report(Source::File);
        return *std::move(data);
    }

    if (missing)
    {
        // A first start, or the last save's copy is all that is left.
        bool backupMissing = false;
        std::string backupError;
        auto data = TryDecode(backup, backupMissing, backupError);
        if (backupMissing)
        {
            report(Source::Defaults);
            return SaveData{};
        }
        if (data)
        {
            log::Warn("Save file {} is missing; loaded the backup {}.", main.string(), backup.string());
            report(Source::Backup);
            return *std::move(data);
        }
        log::Error(
            "Save file {} is missing and its backup {} is damaged ({}); {}; starting from a new record.",
            main.string(), backup.string(), backupError, KeepAside(backup));
        report(Source::Recovery);
        return SaveData{};
    }

    const std::string aside = KeepAside(main);
    // A damaged save.dat that could not be moved aside must not become the backup.
    std::error_code ec;
    _writer.KeepPreviousAsBackup(!std::filesystem::exists(main, ec));
    const std::string what = "Save file " + main.string() + " is damaged (" + error + "); " + aside;
    bool backupMissing = false;
    std::string backupError;
    if (auto data = TryDecode(backup, backupMissing, backupError))
    {
        log::Error("{}; loaded the backup {}.", what, backup.string());
        report(Source::Backup);
        return *std::move(data);
    }
    // KeepAside runs as an argument of the log call, as in the missing-file branch: the backup is
    // moved aside even when the log level drops the line.
    if (backupMissing)
        log::Error("{}; there is no backup; starting from a new record.", what);
    else
        log::Error("{}; the backup {} is damaged too ({}), {}; starting from a new record.", what,
                   backup.string(), backupError, KeepAside(backup));
    report(Source::Recovery);
    return SaveData{};
}

bool SaveStore::Save(const SaveData& data)
{
    std::string error;
    if (!_encoder.Encode(data, _encoded, error))
    {
        log::Error("Data not saved: {}.", error);
        return false;
    }
    // Submit swaps buffers, so _encoded no longer holds this record afterwards. True means handed
    // over, not yet on the disk.
    _writer.Submit(_encoded);
    return true;
}
} // namespace gm
