#pragma once

#include "economy/StoreItem.h"
#include "platform/core/Singleton.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// Holds the store catalogue for the whole app and indexes it by UniqueId. Persistent: the
// first instance stays, a later one removes itself.
class StoreItemManager : public PersistentSingleton<StoreItemManager>
{
public:
    std::vector<StoreItem> StoreItems;
    // The coin balance that unlocks the coin gun.
    int32_t CoinGunUnlocksAt = 50000;
    // UniqueId -> entry of StoreItems; filled when the manager starts (a repeated id keeps the
    // later item). Pointers into StoreItems: the catalogue is not changed after start.
    std::map<std::string, const StoreItem*, std::less<>> DictionaryItems;

    // The catalogue entry with that id, or null.
    const StoreItem* Find(std::string_view uniqueId) const;
    // The items of one type in list order: Order ascending, equal orders in catalogue order.
    std::vector<const StoreItem*> ItemsOfType(StoreItem::ItemType type) const;
    // The boost of that type (the first in catalogue order), or null.
    const StoreItem* FirstBoost(StoreItem::BoostType boost) const;

    // What the game needs of a catalogue: one Revive boost, at least two items available as
    // rewards, at least one weapon entry, every id given, no negative price, and every boost an
    // effect that gives something. Empty when
    // sound, else every fault, one a line.
    static std::string CheckCatalogue(const std::vector<StoreItem>& items);
    // What a boost's effect gives a run, in the player's words ("Untouchable for the first 45
    // seconds of the run."); empty for the revive and what is no boost.
    static std::string DescribeBoost(const StoreItem& item);
    // Why a boost's effect gives nothing (an armour under a whole second, a health fraction
    // outside (0, 5], a speed boost under a whole metre, no time added); empty when it gives
    // something.
    static std::string EffectFault(const StoreItem& item);

    void Awake() override;
    void Start() override;

    void BuildIndex();
};
} // namespace gm
