#pragma once

namespace gm
{
class GameObject;

// The windows of the main menu, each built switched off under `canvas` and returned; the
// menu's buttons open them. The store's popups (confirmation, not enough coins, failure,
// coin-gun announcement) are built with the store and shared with the coin packs.
namespace menu
{
struct StoreWindows
{
    GameObject* store = nullptr;
    GameObject* coinPacks = nullptr;
};
StoreWindows BuildStore(GameObject& canvas);
GameObject& BuildDailyRewards(GameObject& canvas);
GameObject& BuildSettings(GameObject& canvas);
GameObject& BuildStatistics(GameObject& canvas);
} // namespace menu
} // namespace gm
