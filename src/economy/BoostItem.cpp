/*
 * Makes the option and notice cards from templates and fills in their texts, icons and visible
 * areas. The factories only instantiate and wire the tap; the caller fills the option afterwards
 * with one of the update methods. Each bound part is checked before use, so a template may leave
 * parts out.
 */
#include "economy/BoostItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/format/NetFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <utility>

namespace gm
{
namespace
{
void ShowOptionArea(const Handle<GameObject>& object, bool shown)
{
    if (GameObject* o = object.Get())
        o->SetActive(shown);
}
} // namespace

BoostItem* BoostItem::MakeOption(Scene& scene, const Template* itemTemplate, GameObject* holder,
                                 std::function<void()> onTap)
{
    if (!holder || !itemTemplate)
        return nullptr;
    // The button is looked up on the card's root object, and its tap is connected even when the
    // result below is null for want of a BoostItem.
    GameObject& object = scene.Instantiate(*itemTemplate, holder);
    if (auto* button = object.GetComponent<ui::Button>())
        button->OnClick.AddListener(std::move(onTap));
    return object.GetComponent<BoostItem>();
}

GameObject* BoostItem::MakeNotice(Scene& scene, const Template* noticeTemplate, GameObject* holder,
                                  std::string_view text)
{
    if (!holder || !noticeTemplate)
        return nullptr;
    GameObject& object = scene.Instantiate(*noticeTemplate, holder);
    if (auto* line = object.GetComponentInChildren<ui::Text>())
        line->SetText(text);
    return &object;
}

void BoostItem::UpdateItem(std::string_view itemName, int32_t invCount, int32_t price, const Sprite& image,
                           bool isAd, int32_t freeCount)
{
    if (ui::Text* name = Name.Get())
        name->SetText(itemName);
    if (ui::Image* icon = Icon.Get())
        icon->Sprite = image;
    // Exactly one of the two areas shows. With invCount 2, freeCount 0 and no advert, priced is
    // false: the tag hides and the count reads "2 left". With invCount 0 the tag shows the price
    // instead.
    const bool priced = invCount <= 0 && freeCount <= 0 && !isAd;
    ShowOptionArea(PriceTag, priced);
    ShowOptionArea(InventoryCount, !priced);
    if (ui::Text* inventory = Inventory.Get())
    {
        // Free uses come before the advert wording: freeCount 3 with isAd set reads "FREE x3", and
        // the advert mark still shows.
        if (freeCount > 0)
            NetFormat::FormatTo(_text, "FREE x{0}", freeCount);
        else if (isAd)
        {
            // The buffer is reused between calls, and append would add to the text left from the
            // last one.
            _text.clear();
            _text.append("FREE");
        }
        else
            NetFormat::FormatTo(_text, "{0} left", invCount);
        inventory->SetText(_text);
    }
    if (ui::Text* priceText = Price.Get())
    {
        NetFormat::FormatTo(_text, "{0}", price);
        priceText->SetText(_text);
    }
    ShowOptionArea(AdIcon, isAd);
}

void BoostItem::ShowSecondaryImage()
{
    ShowOptionArea(SecondaryImage, true);
}

void BoostItem::UpdateSCG(std::string_view itemName, const Sprite& image, int32_t cost)
{
    if (ui::Text* name = Name.Get())
        name->SetText(itemName);
    if (ui::Image* icon = Icon.Get())
        icon->Sprite = image;
    ShowOptionArea(PriceTag, false);
    ShowOptionArea(InventoryCount, false);
    if (ui::Text* label = CoinGunLabel.Get())
    {
        NetFormat::FormatTo(_text, "{0}", cost);
        label->SetText(_text);
    }
    ShowOptionArea(CoinGunLabelWrapper, true);
}
} // namespace gm
