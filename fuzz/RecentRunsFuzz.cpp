// The recent runs' file (recent_runs.json) on arbitrary bytes: never a crash; a refused file says
// why; what is read holds at most the last thirty plausible distances and survives being
// written and read again unchanged.

#include "runend/RecentRuns.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<gm::RecentRuns> runs = gm::RecentRuns::Parse(bytes, why);
    if (!runs)
    {
        if (why.empty())
            std::abort();
        return 0;
    }
    if (runs->Distances().size() > gm::RecentRuns::kMaxRuns)
        std::abort();
    for (double metres : runs->Distances())
        if (!(metres >= 0.0 && metres <= gm::RecentRuns::kMaxMetres))
            std::abort();
    const std::optional<gm::RecentRuns> again = gm::RecentRuns::Parse(runs->ToJson().dump(2), why);
    if (!again || again->Distances() != runs->Distances())
        std::abort();
    return 0;
}
