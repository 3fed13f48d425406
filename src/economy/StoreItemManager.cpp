/*
 * Answers lookups on the store catalogue, checks it for faults and words the boost effects. Awake
 * and Start both build the id index, whose pointers lead into StoreItems, and the lookups hand out
 * pointers of the same kind. CheckCatalogue, EffectFault and DescribeBoost are static and work on
 * the items passed in, so they need no instance. EffectFault and DescribeBoost round speed and
 * armour down alike, which keeps the check and the text in step.
 */
#include "economy/StoreItemManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace gm
{
void StoreItemManager::Awake()
{
    // Ready for callers that wake in the same scene before this one starts.
    BuildIndex();
}

// Builds the index again, so entries put into StoreItems after Awake are found too.
void StoreItemManager::Start()
{
    BuildIndex();
}

// Must run again after a change that can move the elements of StoreItems, since the old pointers
// would dangle. Clearing first also drops ids that are no longer in the catalogue.
void StoreItemManager::BuildIndex()
{
    DictionaryItems.clear();
    for (const StoreItem& item : StoreItems)
        DictionaryItems[item.UniqueId] = &item;
}

const StoreItem* StoreItemManager::Find(std::string_view uniqueId) const
{
    // The map's transparent std::less<> lets the view be searched directly, without building a
    // std::string.
    auto it = DictionaryItems.find(uniqueId);
    return it == DictionaryItems.end() ? nullptr : it->second;
}

std::vector<const StoreItem*> StoreItemManager::ItemsOfType(StoreItem::ItemType type) const
{
    std::vector<const StoreItem*> out;
    for (const StoreItem& item : StoreItems)
        if (item.Type == type)
            out.push_back(&item);
    // Stability is what keeps catalogue order among equals: A, B, C with orders 2, 1, 1 come out
    // as B, C, A.
    std::stable_sort(out.begin(), out.end(),
                     [](const StoreItem* a, const StoreItem* b) { return a->Order < b->Order; });
    return out;
}

const StoreItem* StoreItemManager::FirstBoost(StoreItem::BoostType boost) const
{
    for (const StoreItem& item : StoreItems)
        if (item.Type == StoreItem::ItemType::Boost && item.Boost == boost)
            return &item;
    return nullptr;
}

std::string StoreItemManager::CheckCatalogue(const std::vector<StoreItem>& items)
{
    std::string faults;
    // Faults are collected rather than returned at the first one, so a single run names them all.
    auto fault = [&faults](const std::string& line) { faults += line + "\n"; };
    int revives = 0, rewards = 0, weapons = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const StoreItem& item = items[i];
        if (item.UniqueId.empty())
            fault("store item " + std::to_string(i) + " (\"" + item.Name + "\") has no UniqueId");
        if (item.Price < 0)
            fault("store item \"" + item.UniqueId + "\" has a negative price");
        if (const std::string why = EffectFault(item); !why.empty())
            fault("store item \"" + item.UniqueId + "\": " + why);
        // The comparisons add 0 or 1, so the three counters can be judged after the loop.
        revives += item.Type == StoreItem::ItemType::Boost && item.Boost == StoreItem::BoostType::Revive;
        rewards += item.AvailableAsReward;
        weapons += item.Type == StoreItem::ItemType::Weapon;
    }
    if (revives != 1)
        fault("the store needs exactly one Revive boost, it has " + std::to_string(revives));
    if (rewards < 2)
        fault("the daily rewards need at least two items available as rewards, the store has " +
              std::to_string(rewards));
    if (weapons < 1)
        fault("the store needs a weapon entry for the coin gun");
    return faults;
}

// Items that are no boost, and the None and Revive boosts, have no effect value to judge and give
// an empty string. The tests state what is valid, so a NaN effect fails them and is reported.
std::string StoreItemManager::EffectFault(const StoreItem& item)
{
    if (item.Type != StoreItem::ItemType::Boost)
        return {};
    const float effect = item.BoostEffect;
    // Speed and armour take whole metres and seconds.
    switch (item.Boost)
    {
    case StoreItem::BoostType::Speed:
        // Rounded down before the test: 0.9 is a fault, while 1.9 passes and counts as 1 m.
        return std::floor(effect) >= 1.0f ? "" : "a speed boost must last at least 1 m";
    case StoreItem::BoostType::Armor:
        return std::floor(effect) >= 1.0f ? "" : "an armour boost must last at least 1 s";
    case StoreItem::BoostType::Health:
        return effect > 0.0f && effect <= 5.0f ? "" : "a health boost adds a fraction of health in (0, 5]";
    case StoreItem::BoostType::Time:
        return effect > 0.0f ? "" : "a time boost must add time";
    case StoreItem::BoostType::None:
    case StoreItem::BoostType::Revive:
        break;
    }
    return {};
}

std::string StoreItemManager::DescribeBoost(const StoreItem& item)
{
    if (item.Type != StoreItem::ItemType::Boost)
        return {};
    const float effect = item.BoostEffect;
    switch (item.Boost)
    {
    case StoreItem::BoostType::Speed:
        // Rounded down, so an effect of 45.9 is announced as 45 m.
        return fmt::format("Turbo speed, untouchable, for the first {} m of the run.",
                           static_cast<int>(std::floor(effect)));
    case StoreItem::BoostType::Armor:
        return fmt::format("Untouchable for the first {} seconds of the run.",
                           static_cast<int>(std::floor(effect)));
    case StoreItem::BoostType::Health:
        // The effect is a fraction: 0.25 reads as 25 %. Rounding to nearest keeps a product just
        // below a whole number from losing one.
        return fmt::format("Start the run with {} % more health.",
                           static_cast<int>(std::lround(effect * 100.0f)));
    case StoreItem::BoostType::Time:
        return fmt::format("Adds {} seconds to the infection timer.", static_cast<int>(std::lround(effect)));
    case StoreItem::BoostType::None:
    case StoreItem::BoostType::Revive:
        break;
    }
    return {};
}
} // namespace gm
