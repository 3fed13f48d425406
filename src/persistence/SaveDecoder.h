#pragma once

#include "persistence/SaveData.h"

#include <cstdint>
#include <span>
#include <string>

namespace gm
{
// Reads one record from an MS-NRBF stream that may come from anywhere (the local file, a cloud
// download). No type is made from a name in the stream: only the record shapes of the save
// schema are accepted, within the bounds of save_format, in any legal encoding a BinaryFormatter
// produces. On failure `out` is untouched and `error` says what is wrong and where.
// Tables missing from the stream stay null in `out`; the caller creates them.
bool DecodeSaveData(std::span<const uint8_t> bytes, SaveData& out, std::string& error);
} // namespace gm
