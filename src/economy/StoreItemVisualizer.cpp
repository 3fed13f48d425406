/*
 * Shows one store item and keeps its changing part current. ShowItem passes the catalogue values
 * to UpdateContent, which writes the texts, the icon and one of two decorations. UpdateLock
 * switches the entry over to its lock display. FixedUpdate then reads which wrapper is active and
 * refreshes the owned count or the lock state from the save, while remembered values keep
 * unchanged widgets from being written again.
 */
#include "economy/StoreItemVisualizer.h"

#include "economy/StoreItem.h"
#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gm
{
namespace
{
// Activates the image as well as colouring it, because an earlier item with the other decoration
// may have hidden it.
void Tint(const Handle<ui::Image>& image, const Color& color)
{
    if (ui::Image* i = image.Get())
    {
        i->GetGameObject().SetActive(true);
        i->Color = color;
    }
}

void Hide(const Handle<ui::Image>& image)
{
    if (ui::Image* i = image.Get())
        i->GetGameObject().SetActive(false);
}

void SetText(const Handle<ui::Text>& text, std::string_view value)
{
    if (ui::Text* t = text.Get())
        t->SetText(value);
}

void Show(const Handle<GameObject>& object, bool shown)
{
    if (GameObject* o = object.Get())
        o->SetActive(shown);
}

bool Shown(const Handle<GameObject>& object)
{
    GameObject* o = object.Get();
    return o && o->ActiveSelf();
}
} // namespace

void StoreItemVisualizer::UpdateContent(std::string_view itemName, std::string_view itemId,
                                        std::string_view description, std::string_view price,
                                        const Sprite& iconImage, const Color& iconColor, bool isTurbo,
                                        const Color& flareColor, const Color& bgGlowColor)
{
    SetText(Name, itemName);
    SetText(Description, description);
    Id = std::string(itemId);
    // Forgets the last count, so the text is written for the new item even if both items have the
    // same count.
    _countShown = false;
    if (SaveManager* save = SaveManager::Instance())
        ShowCount(save->InvItemCount(Id));
    SetText(Price, price);
    if (ui::Image* icon = Icon.Get())
    {
        icon->Sprite = iconImage;
        icon->Color = iconColor;
    }
    // Each branch hides the other's images, so the entry can be refilled with either kind of item.
    if (isTurbo)
    {
        Tint(Turbo1, flareColor);
        Tint(Turbo2, bgGlowColor);
        Hide(Shine1);
        Hide(Shine2);
        Hide(Shine3);
    }
    else
    {
        Tint(Shine1, flareColor);
        Tint(Shine2, flareColor);
        Tint(Shine3, bgGlowColor);
        Hide(Turbo1);
        Hide(Turbo2);
    }
}

void StoreItemVisualizer::ShowItem(const StoreItem& item)
{
    UpdateContent(item.Name, item.UniqueId, item.Description, std::to_string(item.Price), item.Icon,
                  item.IconColor, item.UseTurboAnimator, item.FlareColor, item.BgGlowColor);
}

// The wrappers are set on each call, but the text and picture only on a change. _shownLock starts
// at -1, which equals neither 0 (unlocked) nor 1 (locked), so the first call writes them.
void StoreItemVisualizer::UpdateLock(bool locked)
{
    Show(InventoryWrapper, false);
    Show(PriceWrapper, false);
    Show(LockWrapper, true);
    // Called every physics step: only a change touches the widgets.
    if (_shownLock == static_cast<int>(locked))
        return;
    _shownLock = static_cast<int>(locked);
    SetText(LockStatus, locked ? kLocked : kUnlocked);
    // Only the unlocked state assigns a sprite; the locked state leaves the image as it is.
    if (!locked)
        if (ui::Image* image = LockImage.Get())
            image->Sprite = UnlockedSprite;
}

void StoreItemVisualizer::ShowCount(int32_t count)
{
    if (_countShown && count == _shownCount)
        return;
    _countShown = true;
    _shownCount = count;
    SetText(Inventory, std::to_string(count));
}

void StoreItemVisualizer::FixedUpdate()
{
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    // The wrapper's own active flag selects the mode. UpdateLock hides this wrapper and shows the
    // lock one, so a weapon entry stops refreshing its count.
    if (Shown(InventoryWrapper))
        ShowCount(save->InvItemCount(Id));
    if (Shown(LockWrapper))
        UpdateLock(!save->IsCoinGunUnlocked());
}
} // namespace gm
