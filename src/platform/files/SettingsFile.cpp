/*
 * Keeps one JSON value in one file under the data folder. The constructor checks the names and
 * joins the path once; refused names leave the path empty, which the disk operations test before
 * anything else. Read, Write and Delete first wait until the shared write-behind thread is done
 * with the same path, so they take effect after the writes handed over before them. Bytes being
 * read pass a size-limited read and then Parse, which itself touches no disk.
 */
#include "platform/files/SettingsFile.h"

#include "platform/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/SmallFile.h"
#include "platform/files/WriteBehind.h"

#include <nlohmann/json.hpp>
#include <string>

namespace gm
{
namespace
{
// Compares whole path components, so "a..b" passes and "a/../b" does not. The root name test
// catches a Windows "C:x", which is not absolute yet still names a drive.
bool IsPlainRelative(const std::filesystem::path& p)
{
    if (p.empty() || p.is_absolute() || p.has_root_name())
        return false;
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}
} // namespace

SettingsFile::SettingsFile(const std::filesystem::path& dataDir, std::string_view folder,
                           std::string_view fileName)
{
    const std::filesystem::path f(folder);
    const std::filesystem::path n(fileName);
    // An empty folder is accepted and puts the file directly in the data folder; an empty file
    // name is refused by IsPlainRelative.
    if ((!folder.empty() && !IsPlainRelative(f)) || !IsPlainRelative(n) || dataDir.empty())
    {
        log::Error("Settings file \"{}\" in \"{}\": not a plain name inside the data folder", fileName,
                   folder);
        // _path stays empty here, and that is what IsValid looks at.
        return;
    }
    _path = dataDir / f / n;
}

SettingsFile::ReadResult SettingsFile::Read(nlohmann::json& out) const
{
    if (!IsValid())
        return ReadResult::Unreadable;
    // Without the wait, a write still queued would be missed and the older contents returned.
    WriteBehind::Shared().WaitFor(_path);
    std::error_code ec;
    const auto status = std::filesystem::status(_path, ec);
    // Tested before `ec`, because status() may set an error code for a file that simply does not
    // exist.
    if (status.type() == std::filesystem::file_type::not_found)
        return ReadResult::Missing;
    // A folder under this name ends here too.
    if (ec || !std::filesystem::is_regular_file(status))
    {
        log::Warn("Settings file {} cannot be read: not a file", _path.string());
        return ReadResult::Unreadable;
    }
    std::string text, why;
    switch (ReadSmallFile(_path, kMaxBytes, text, why))
    {
    case SmallFileRead::Read:
        break;
    case SmallFileRead::Unreadable:
        log::Warn("Settings file {} {}", _path.string(), why);
        return ReadResult::Unreadable;
    case SmallFileRead::TooLarge:
        log::Warn("Settings file {} is damaged: {}", _path.string(), why);
        return ReadResult::Damaged;
    }
    const ReadResult result = Parse(text, out, why);
    if (result != ReadResult::Read)
        log::Warn("Settings file {} is damaged: {}", _path.string(), why);
    return result;
}

SettingsFile::ReadResult SettingsFile::Parse(std::string_view bytes, nlohmann::json& out, std::string& why)
{
    if (bytes.size() > kMaxBytes)
    {
        why = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return ReadResult::Damaged;
    }
    // With exceptions switched off, bad text, an empty file included, comes back as a discarded
    // value instead of a throw.
    nlohmann::json parsed = nlohmann::json::parse(bytes, nullptr, false);
    if (parsed.is_discarded())
    {
        why = "not valid JSON";
        return ReadResult::Damaged;
    }
    // Moved only after the parse succeeded, so a failure leaves the caller's `out` as it was.
    out = std::move(parsed);
    return ReadResult::Read;
}

namespace
{
std::string SettingsText(const nlohmann::json& value)
{
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // throw.
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
} // namespace

bool SettingsFile::Write(const nlohmann::json& value) const
{
    if (!IsValid())
        return false;
    WriteBehind::Shared().WaitFor(_path); // a write handed over earlier must not land after this one
    std::string error;
    if (!WriteFileAtomically(_path, SettingsText(value), false, &error))
    {
        log::Error("Settings file {} not written: {}", _path.string(), error);
        return false;
    }
    return true;
}

bool SettingsFile::WriteLater(const nlohmann::json& value) const
{
    if (!IsValid())
        return false;
    // The text is made here on the calling thread, so later changes to `value` cannot reach the
    // queued write.
    WriteBehind::Shared().Write(_path, SettingsText(value), false, "Settings file");
    return true;
}

bool SettingsFile::Delete() const
{
    if (!IsValid())
        return false;
    // A write still queued would bring the file back after the removal.
    WriteBehind::Shared().WaitFor(_path);
    std::error_code ec;
    // A file that was not there sets no error, so deleting it counts as success.
    std::filesystem::remove(_path, ec);
    if (ec)
    {
        log::Warn("Settings file {} not deleted: {}", _path.string(), ec.message());
        return false;
    }
    return true;
}
} // namespace gm
