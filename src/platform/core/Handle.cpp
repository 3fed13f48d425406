#include "platform/core/Handle.h"

namespace gm
{
namespace
{
std::vector<uint32_t>& FreeSlots()
{
    static std::vector<uint32_t> free;
    return free;
}
} // namespace

uint32_t LifeRegistry::Acquire()
{
    auto& free = FreeSlots();
    if (!free.empty())
    {
        uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }
    Generations().push_back(1);
    return static_cast<uint32_t>(Generations().size() - 1);
}

void LifeRegistry::Release(uint32_t slot)
{
    // Generation 0 is never handed out, so a default handle can never match.
    uint32_t& g = Generations()[slot];
    g = g + 1 == 0 ? 1 : g + 1;
    FreeSlots().push_back(slot);
}
} // namespace gm
