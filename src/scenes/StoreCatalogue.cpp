/*
 * Holds the store's content as functions that build their lists afresh on each call, so a caller
 * may change its copy freely. Items makes the boosts through one helper and the coin gun by hand,
 * and Check passes that same list to StoreItemManager. The only state kept between calls is the
 * start boost's id.
 */
#include "scenes/StoreCatalogue.h"

#include "economy/StoreItemManager.h"
#include "scenes/art/Palette.h"
#include "scenes/art/StoreArt.h"

namespace gm::StoreCatalogue
{
namespace
{
namespace palette = art::palette;
using Boost = StoreItem::BoostType;

StoreItem MakeBoost(const char* id, const char* name, const char* description, Boost boost, float effect,
                    int32_t price, art::StoreIcon icon, Color tint, int32_t order, bool reward,
                    bool turbo = false)
{
    StoreItem item;
    item.Name = name;
    item.UniqueId = id;
    item.Type = StoreItem::ItemType::Boost;
    item.Boost = boost;
    item.BoostEffect = effect;
    item.Icon = art::StoreSprite(icon);
    item.IconColor = Color::White();
    item.Description = description;
    item.Price = price;
    item.FlareColor = tint;
    item.BgGlowColor = Color(tint.r, tint.g, tint.b, 0.35f);
    item.UseTurboAnimator = turbo;
    item.AvailableAsReward = reward;
    item.Order = order;
    return item;
}
} // namespace

std::vector<StoreItem> Items()
{
    std::vector<StoreItem> items;
    // Effects weighed against their prices with scripts/balance.py --boost (docs/balance.md):
    // each adds about as many metres to a run per coin spent. The texts come from the effects,
    // so the store never promises another boost than the run gets.
    items.push_back(MakeBoost(kTurbo, "Turbo Start", "", Boost::Speed, 150.0f, 750, art::StoreIcon::Turbo,
                              palette::kNeonCyan, 10, true, true));
    // Applies to the entry added last, so it has to stay directly after the Turbo Start entry.
    items.back().Tier = 2;
    items.push_back(MakeBoost(kArmor, "Riot Plating", "", Boost::Armor, 45.0f, 600, art::StoreIcon::Armor,
                              palette::kRobotBlue, 20, true));
    items.push_back(MakeBoost(kHealth, "Repair Kit", "", Boost::Health, 0.25f, 400, art::StoreIcon::Health,
                              palette::kHealth, 30, true));
    items.push_back(MakeBoost(kTime, "Anti-Virus Shot", "", Boost::Time, 30.0f, 300, art::StoreIcon::Time,
                              palette::kAntiVirus, 40, true));
    // Overwrites the description of everything in the list so far, which is why the four entries
    // above pass an empty text. The revive is added after the loop to keep its own wording; a
    // boost placed above the loop would lose a handwritten one.
    for (StoreItem& item : items)
        item.Description = StoreItemManager::DescribeBoost(item);
    items.push_back(MakeBoost(kRevive, "Backup Unit", "Revive once more when the robot falls.", Boost::Revive,
                              1.0f, 1500, art::StoreIcon::Revive, palette::kNeonGreen, 50, false));

    StoreItem gun;
    gun.Name = "Coin Gun";
    gun.UniqueId = kCoinGun;
    gun.Type = StoreItem::ItemType::Weapon;
    gun.Icon = art::StoreSprite(art::StoreIcon::CoinGun);
    // The 50000 is plain text, not read from a setting, so it has to be edited by hand if the
    // unlock amount changes.
    gun.Description = "The SCG fires your savings. Unlocks at 50000 coins.";
    gun.Price = 0;
    gun.FlareColor = palette::kCoin;
    gun.BgGlowColor = Color(palette::kCoin.r, palette::kCoin.g, palette::kCoin.b, 0.35f);
    // Well above the boosts' 10 to 50, which leaves room for new boosts before the gun.
    gun.Order = 100;
    items.push_back(gun);
    return items;
}

// The services scene sells the first entry, so the list must keep at least one pack, and
// reordering it changes what that scene sells.
std::vector<IAPCoinProduct> CoinPacks()
{
    return {
        {"gravemaw.coins.1000", 1000, StoreItemCoinVisualAmount::Small},
        {"gravemaw.coins.5000", 5000, StoreItemCoinVisualAmount::Medium},
        {"gravemaw.coins.20000", 20000, StoreItemCoinVisualAmount::Large},
    };
}

// The keys repeat the product ids of CoinPacks, so a new or renamed pack needs its line here too.
// The transparent comparator lets a string_view be looked up without making a string.
std::map<std::string, std::string, std::less<>> SandboxPrices()
{
    return {{"gravemaw.coins.1000", "$0.99"},
            {"gravemaw.coins.5000", "$3.99"},
            {"gravemaw.coins.20000", "$12.99"}};
}

std::vector<std::string> BoostIds()
{
    return {kTurbo, kArmor, kHealth, kTime};
}

namespace
{
// The one string that both the setter and the getter use. As a function-local static it is made on
// first use, so it is ready however early it is called.
std::string& StartBoostId()
{
    static std::string id;
    return id;
}
} // namespace

void SetStartBoost(std::string_view id)
{
    StartBoostId() = std::string(id);
}

// Returns a reference to the stored string itself, so a later SetStartBoost changes what a caller
// holding it sees; copy it to keep the old id.
const std::string& StartBoost()
{
    return StartBoostId();
}

// Joins the item checker's text with the coin store's own line, which ends in a line break like a
// list entry, so the result is empty only if both found nothing.
std::string Check()
{
    std::string faults = StoreItemManager::CheckCatalogue(Items());
    if (CoinPacks().empty())
        faults += "the coin store has no packs\n";
    return faults;
}
} // namespace gm::StoreCatalogue
