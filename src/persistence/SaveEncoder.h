#pragma once

#include "persistence/SaveData.h"
#include "persistence/SaveFormatLimits.h"
#include "persistence/SaveMembers.h"

#include <array>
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

// Encodes a record again and again, as EncodeSaveData does. When no text and no table changed
// since the last record it encoded, only the members of fixed size (numbers, dates, switches)
// can differ, and they are written over in a copy of the last stream: the coin gun saves on
// every shot, and a shot changes the coins alone.
class SaveRecordEncoder
{
public:
    explicit SaveRecordEncoder(std::string_view libraryName = save_format::kDefaultLibraryName)
        : _library(libraryName)
    {
    }

    // As EncodeSaveData, with the same bytes and the same errors.
    bool Encode(const SaveData& data, std::vector<uint8_t>& out, std::string& error);

private:
    std::string _library;
    bool _valid = false;
    SaveData _last;              // the texts and tables of the last record encoded
    std::vector<uint8_t> _bytes; // its stream
    // Where each member of fixed size has its value in the stream.
    std::array<size_t, kSaveMembers.size()> _at{};
};
} // namespace gm
