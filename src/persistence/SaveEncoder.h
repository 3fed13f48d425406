#pragma once

#include "persistence/SaveData.h"
#include "persistence/SaveFormatLimits.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// Writes the record as one MS-NRBF stream, byte for byte as a BinaryFormatter writes the same
// record (equal strings shared, tables built by insertion). `out` is replaced.
// Fails, with a message and `out` left empty, only for a record the reader would refuse: a table
// or string past the format limits, a repeated key, text that is not UTF-8.
bool EncodeSaveData(const SaveData& data, std::vector<uint8_t>& out, std::string& error,
                    std::string_view libraryName = save_format::kDefaultLibraryName);
} // namespace gm
