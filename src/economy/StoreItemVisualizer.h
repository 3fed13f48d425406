#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

#include <string>
#include <string_view>

namespace gm
{
struct StoreItem;
namespace ui
{
class Image;
class Text;
} // namespace ui

// One entry of a store list: name, description, icon, owned count and price, with the shine
// or turbo decoration; a weapon entry shows LOCKED / UNLOCKED instead of count and price.
// Every physics step it shows the current owned count or lock state, so a purchase or an
// unlock made elsewhere shows at once.
class StoreItemVisualizer : public Component
{
public:
    static constexpr std::string_view kLocked = "LOCKED";
    static constexpr std::string_view kUnlocked = "UNLOCKED";

    std::string Id;
    Handle<ui::Text> Name;
    Handle<ui::Text> Description;
    Handle<ui::Image> Icon;
    Handle<ui::Text> Inventory;
    Handle<ui::Text> Price;
    Handle<ui::Image> Shine1;
    Handle<ui::Image> Shine2;
    Handle<ui::Image> Shine3;
    Handle<ui::Image> Turbo1;
    Handle<ui::Image> Turbo2;
    Sprite UnlockedSprite;
    Handle<GameObject> InventoryWrapper;
    Handle<GameObject> PriceWrapper;
    Handle<GameObject> LockWrapper;
    Handle<ui::Text> LockStatus;
    Handle<ui::Image> LockImage;

    void UpdateContent(std::string_view itemName, std::string_view itemId, std::string_view description,
                       std::string_view price, const Sprite& iconImage, const Color& iconColor, bool isTurbo,
                       const Color& flareColor, const Color& bgGlowColor);
    // UpdateContent with the catalogue values of `item`, its price as a decimal number.
    void ShowItem(const StoreItem& item);
    void UpdateLock(bool locked);

    void FixedUpdate() override;

private:
    void ShowCount(int32_t count);

    int32_t _shownCount = -1;
    bool _countShown = false;
    int _shownLock = -1;
};
} // namespace gm
