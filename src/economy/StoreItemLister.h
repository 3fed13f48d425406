#pragma once

#include "economy/StoreItem.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <string_view>

namespace gm
{
class NotEnoughCoinPopup;
class StoreItemPurchaseConfirmationPopup;
struct Template;

// A store list: the catalogue items of one type as entries made from ItemTemplate (a
// StoreItemVisualizer with a button), sorted by Order. A tap on a boost buys one unit after a
// confirmation, or opens the coin-pack offer when the balance is short; weapon entries show
// whether the coin gun is unlocked and are never bought.
class StoreItemLister : public Component
{
public:
    Handle<NotEnoughCoinPopup> PopupNotEnough;
    Handle<StoreItemPurchaseConfirmationPopup> PopupConfirmation;
    StoreItem::ItemType ListType = StoreItem::ItemType::Boost;
    // Not owned; the catalogue of templates keeps it.
    const Template* ItemTemplate = nullptr;

    void Start() override;
    void Buy(std::string_view uniqueId);
    // The purchase a confirmation makes: charges and grants in one save, after checking the
    // balance again (it may have changed while the popup was up). False when nothing was bought.
    static bool Purchase(std::string_view uniqueId);
};
} // namespace gm
