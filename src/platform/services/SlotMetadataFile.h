#pragma once

#include "platform/services/IGameServices.h"

#include <chrono>
#include <string>
#include <string_view>

namespace gm
{
// The "<slot>.json" beside a slot of the desktop cloud folder:
// {"playedTimeMilli": ..., "description": "...", "modifiedMilli": ...}.
namespace slot_metadata
{
// Nobody's description comes near this; a bigger file is not ours and is not read.
inline constexpr std::uintmax_t kMaxBytes = 16 * 1024;

std::string ToJson(const SavedGameMetadataUpdate& update, std::chrono::system_clock::time_point modified);
// Fills what the text holds into `meta` and leaves the rest as it was: text that is not a JSON
// object, entries of the wrong type, and times the clock cannot hold are skipped. The file
// comes from outside (a cloud folder anyone can write), so it may hold anything.
void Parse(std::string_view text, SavedGameMetadata& meta);
} // namespace slot_metadata
} // namespace gm
