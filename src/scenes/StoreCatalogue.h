#pragma once

#include "economy/IAPCoinProduct.h"
#include "economy/StoreItem.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gm::StoreCatalogue
{
// The ids of the catalogue's entries (keys of the save's inventory: never rename one).
inline constexpr const char* kTurbo = "boost_turbo";
inline constexpr const char* kArmor = "boost_armor";
inline constexpr const char* kHealth = "boost_health";
inline constexpr const char* kTime = "boost_antivirus";
inline constexpr const char* kRevive = "boost_revive";
inline constexpr const char* kCoinGun = "weapon_scg";

// Where an unlocked coin gun is taken into a run: it is no weapon drop.
inline constexpr const char* kCoinGunWhereToPick = "Pick it on the boost panel before a run.";

// Boosts (the revive among them) and the coin gun's weapon entry.
std::vector<StoreItem> Items();
// The coin packs on sale, in the order the coin store shows them.
std::vector<IAPCoinProduct> CoinPacks();
// What the desktop sandbox store shows as the packs' prices (a real store gives its own).
std::map<std::string, std::string, std::less<>> SandboxPrices();
// Every fault of the game's own catalogue, one a line; empty when it is sound.
std::string Check();
// The ids of the boosts a run can start with (not the revive).
std::vector<std::string> BoostIds();
// Developer runs: the boost every run starts with, free (empty: none). Before the game scene
// is built.
void SetStartBoost(std::string_view id);
const std::string& StartBoost();
} // namespace gm::StoreCatalogue
