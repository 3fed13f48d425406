/*
 * Keeps each saved game as a blob file and a JSON file of the same stem in one folder, and turns
 * them into slot metadata or bytes. Describe, Write and Read check the name with IsValidSlotName
 * before they build a path, since BlobPath and MetadataPath check nothing themselves. List finds
 * slots by their blobs and gets the details from Describe. Nothing is cached, so a call sees the
 * folder as it is on disk at that moment.
 */
#include "platform/services/CloudFolder.h"

#include "platform/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileTime.h"
#include "platform/services/SlotMetadataFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace gm
{
namespace
{
// The size is checked before the file is opened, so an oversized one is never loaded; a file of
// exactly `limit` bytes still passes.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::uintmax_t limit,
                                         std::string& error)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
    {
        error = ec.message();
        return std::nullopt;
    }
    if (size > limit)
    {
        error = "larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, and so returns an empty string; a
    // file that could not be opened leaves `in` failed without end of file and is reported here.
    if (!in && !in.eof())
    {
        error = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}
} // namespace

std::filesystem::path CloudFolder::BlobPath(std::string_view name) const
{
    return _folder / (std::string(name) + ".bin");
}

std::filesystem::path CloudFolder::MetadataPath(std::string_view name) const
{
    return _folder / (std::string(name) + ".json");
}

std::optional<SavedGameMetadata> CloudFolder::Describe(std::string_view name) const
{
    if (!IsValidSlotName(name))
        return std::nullopt;
    SavedGameMetadata meta;
    meta.Filename = std::string(name);
    std::error_code ec;
    if (auto t = std::filesystem::last_write_time(BlobPath(name), ec); !ec)
        meta.LastModifiedTimestamp = FileTimeToSystem(t);
    std::string error;
    // A missing or oversized JSON file is no failure: the slot keeps its name and the blob's file
    // time.
    if (auto text = ReadSmallFile(MetadataPath(name), slot_metadata::kMaxBytes, error))
        slot_metadata::Parse(*text, meta);
    return meta;
}

std::vector<SavedGameMetadata> CloudFolder::List() const
{
    std::vector<SavedGameMetadata> slots;
    std::error_code ec;
    // A folder that cannot be opened sets `ec` and gives an empty range, so the result is an empty
    // list.
    for (const auto& entry : std::filesystem::directory_iterator(_folder, ec))
    {
        const std::filesystem::path& p = entry.path();
        if (p.extension() != ".bin" || !entry.is_regular_file(ec))
            continue;
        // The stem drops only the last extension: "run.2.bin" is slot "run.2". Describe turns down
        // stems that are not slot names, which skips stray files.
        if (auto meta = Describe(p.stem().string()))
            slots.push_back(std::move(*meta));
    }
    std::sort(slots.begin(), slots.end(),
              [](const SavedGameMetadata& a, const SavedGameMetadata& b)
              {
                  // Equal times fall back to the name, so the order does not depend on how the
                  // directory is walked.
                  if (a.LastModifiedTimestamp != b.LastModifiedTimestamp)
                      return a.LastModifiedTimestamp > b.LastModifiedTimestamp;
                  return a.Filename < b.Filename;
              });
    return slots;
}

bool CloudFolder::Write(std::string_view name, const SavedGameMetadataUpdate& update,
                        std::chrono::system_clock::time_point modified, std::string_view bytes,
                        std::string& error) const
{
    if (!IsValidSlotName(name))
    {
        error = "\"" + std::string(name) + "\" is not a slot name";
        return false;
    }
    // The blob first: metadata beside a missing blob would list a slot that cannot be read.
    return WriteFileAtomically(BlobPath(name), bytes, false, &error) &&
           WriteFileAtomically(MetadataPath(name), slot_metadata::ToJson(update, modified), false, &error);
}

std::optional<std::vector<uint8_t>> CloudFolder::Read(std::string_view name, std::string& error) const
{
    if (!IsValidSlotName(name))
    {
        error = "\"" + std::string(name) + "\" is not a slot name";
        return std::nullopt;
    }
    auto text = ReadSmallFile(BlobPath(name), kMaxSlotBytes, error);
    if (!text)
        return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}
} // namespace gm
