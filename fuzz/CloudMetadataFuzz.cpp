// A cloud slot's metadata file ("<slot>.json" of the desktop cloud folder) on arbitrary bytes:
// never a crash nor an overflow of the clock; what is read survives our own writer unchanged.

#include "platform/services/SlotMetadataFile.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace std::chrono;
    gm::SavedGameMetadata meta;
    meta.Filename = "Save.dat";
    meta.LastModifiedTimestamp = system_clock::time_point(hours(1));
    gm::slot_metadata::Parse(std::string_view(reinterpret_cast<const char*>(data), size), meta);
    if (meta.Filename != "Save.dat")
        std::abort();
    // What the slot list shows.
    (void)duration_cast<minutes>(meta.TotalTimePlayed).count();
    (void)floor<days>(meta.LastModifiedTimestamp);

    const std::string text = gm::slot_metadata::ToJson(
        {meta.TotalTimePlayed, meta.Description}, time_point_cast<milliseconds>(meta.LastModifiedTimestamp));
    if (text.size() > gm::slot_metadata::kMaxBytes)
        return 0; // a description near the limit that grew by its escapes
    gm::SavedGameMetadata again;
    gm::slot_metadata::Parse(text, again);
    if (again.Description != meta.Description || again.TotalTimePlayed != meta.TotalTimePlayed ||
        again.LastModifiedTimestamp != time_point_cast<milliseconds>(meta.LastModifiedTimestamp))
        std::abort();
    return 0;
}
