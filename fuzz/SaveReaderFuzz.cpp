// The save reader on arbitrary bytes (a damaged file, a hostile cloud download): it must never
// crash, hang or allocate without bound; a failure must leave the record untouched; and what it
// accepts must survive our own writer unchanged.

#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gm::SaveData record;
    record.Coins = 0x5EED;
    record.CurrentPlayerName = "untouched";
    const gm::SaveData before = record;
    std::string error;
    if (!gm::DecodeSaveData(std::span(data, size), record, error))
    {
        if (!(record == before) || error.empty())
            std::abort();
        return 0;
    }
    std::vector<uint8_t> first, second;
    if (!gm::EncodeSaveData(record, first, error))
        return 0; // only a record past the size bound once re-laid out; nothing to compare
    gm::SaveData again;
    if (!gm::DecodeSaveData(first, again, error) || !gm::EncodeSaveData(again, second, error) ||
        first != second)
        std::abort();
    return 0;
}
