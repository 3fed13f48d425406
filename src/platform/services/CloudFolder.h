#pragma once

#include "platform/services/IGameServices.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gm
{
// The desktop "cloud": a folder holding one "<slot>.bin" per saved game with a
// "<slot>.json" beside it ({"playedTimeMilli", "description", "modified"}). Slot names are
// checked with IsValidSlotName, so no slot can name a file outside the folder.
class CloudFolder
{
public:
    // Bigger slots are not saves of ours, and are not read.
    static constexpr std::uintmax_t kMaxSlotBytes = 4u * 1024u * 1024u;

    explicit CloudFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return _folder; }
    // Valid slots, most recently modified first.
    std::vector<SavedGameMetadata> List() const;
    // The slot's metadata; a slot not written yet has empty metadata and its name.
    std::optional<SavedGameMetadata> Describe(std::string_view name) const;
    // Bytes and metadata written atomically; false with `error` set when not.
    bool Write(std::string_view name, const SavedGameMetadataUpdate& update,
               std::chrono::system_clock::time_point modified, std::string_view bytes,
               std::string& error) const;
    std::optional<std::vector<uint8_t>> Read(std::string_view name, std::string& error) const;

    std::filesystem::path BlobPath(std::string_view name) const;
    std::filesystem::path MetadataPath(std::string_view name) const;

private:
    std::filesystem::path _folder;
};
} // namespace gm
