// The purchase sandbox's file of paid but unconfirmed purchases (purchases.pending.json) on
// arbitrary bytes: never a crash; a file that is not read leaves the list as it was, with a
// reason; what is read survives our own writer unchanged.

#include "platform/services/PendingPurchases.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Entry = gm::PendingPurchases::Entry;
    const std::vector<Entry> before{{"coins_small", "untouched"}};
    std::vector<Entry> entries = before;
    std::string error;
    if (!gm::PendingPurchases::Parse(std::string_view(reinterpret_cast<const char*>(data), size), entries,
                                     error))
    {
        if (entries != before || error.empty())
            std::abort();
        return 0;
    }
    std::vector<Entry> again;
    if (!gm::PendingPurchases::Parse(gm::PendingPurchases::ToText(entries), again, error) || again != entries)
        std::abort();
    return 0;
}
