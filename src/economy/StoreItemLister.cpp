/*
 * Builds the entries of one store list and carries a tap through to the purchase. Start makes an
 * entry per catalogue item and gives boost buttons a listener that holds the item's id. A tap runs
 * Buy, which compares balance and price and opens either the coin-pack offer or the confirmation,
 * whose callback runs Purchase. The item is looked up by id again at each stage, so the store and
 * save managers must be present then too.
 */
#include "economy/StoreItemLister.h"

#include "economy/NotEnoughCoinPopup.h"
#include "economy/StoreItemManager.h"
#include "economy/StoreItemPurchaseConfirmationPopup.h"
#include "economy/StoreItemVisualizer.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "services/AnalyticsManager.h"

namespace gm
{
void StoreItemLister::Start()
{
    StoreItemManager* store = StoreItemManager::Instance();
    SaveManager* save = SaveManager::Instance();
    if (!store || !ItemTemplate)
        return;
    // The listeners hold a handle instead of a bare pointer, so a tap arriving after the list is
    // gone does nothing.
    Handle<StoreItemLister> self(this);
    for (const StoreItem* item : store->ItemsOfType(ListType))
    {
        GameObject& entry = GetScene().Instantiate(*ItemTemplate, &GetGameObject());
        if (auto* view = entry.GetComponentInChildren<StoreItemVisualizer>(true))
        {
            view->ShowItem(*item);
            if (ListType == StoreItem::ItemType::Weapon)
                view->UpdateLock(!(save && save->IsCoinGunUnlocked()));
        }
        auto* button = entry.GetComponentInChildren<ui::Button>(true);
        if (!button)
            continue;
        if (ListType == StoreItem::ItemType::Weapon)
        {
            button->Interactable = false;
            continue;
        }
        button->OnClick.AddListener(
            [self, id = item->UniqueId]
            {
                if (self)
                    self->Buy(id);
            });
    }
}

void StoreItemLister::Buy(std::string_view uniqueId)
{
    StoreItemManager* store = StoreItemManager::Instance();
    SaveManager* save = SaveManager::Instance();
    const StoreItem* item = store ? store->Find(uniqueId) : nullptr;
    // Weapons are shown, not sold.
    if (!item || !save || item->Type != StoreItem::ItemType::Boost)
        return;
    const int32_t balance = save->GetCoins();
    if (balance < item->Price)
    {
        if (NotEnoughCoinPopup* popup = PopupNotEnough.Get())
        {
            // Passes the shortfall, not the price: a price of 500 with a balance of 380 gives 120.
            popup->UpdatePacks(item->Price - balance);
            popup->Show();
        }
        return;
    }
    StoreItemPurchaseConfirmationPopup* confirm = PopupConfirmation.Get();
    if (!confirm)
        return;
    if (StoreItemVisualizer* view = confirm->Visualizer.Get())
        view->ShowItem(*item);
    // Captures only the id and calls a static method, so confirming does not depend on this list
    // still existing.
    confirm->Show([id = item->UniqueId] { Purchase(id); });
}

bool StoreItemLister::Purchase(std::string_view uniqueId)
{
    StoreItemManager* store = StoreItemManager::Instance();
    SaveManager* save = SaveManager::Instance();
    const StoreItem* item = store ? store->Find(uniqueId) : nullptr;
    if (!item || !save)
        return false;
    // A refused charge returns before the analytics call, so only completed purchases are
    // reported.
    if (!save->BuyItem(item->UniqueId, item->Price))
    {
        log::Info("Not enough coins left for {}", item->Name);
        return false;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnPurchaseItem(item->UniqueId, item->Price);
    log::Info("successfully purchased: {}", item->Name);
    return true;
}
} // namespace gm
