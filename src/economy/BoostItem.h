#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gm
{
class Scene;
struct Template;
namespace ui
{
class Image;
class Text;
} // namespace ui

// One option of the boost panel and of the revive screen: a name, an icon, and either a
// price tag or a count area ("FREE x3", "FREE" with the advert mark, "2 left").
class BoostItem : public Component
{
public:
    // One option made from `itemTemplate` under `holder`, its taps sent to `onTap`. Nothing is
    // made without a holder or a template; null too when the template carries no BoostItem.
    // A card of `noticeTemplate` under `holder` that says `text` where an option would be (an
    // advert that cannot be watched). Returns it, or null without a template or holder.
    static GameObject* MakeNotice(Scene& scene, const Template* noticeTemplate, GameObject* holder,
                                  std::string_view text);
    static BoostItem* MakeOption(Scene& scene, const Template* itemTemplate, GameObject* holder,
                                 std::function<void()> onTap);

    Handle<ui::Image> Icon;
    Handle<ui::Text> Price;
    Handle<ui::Text> Inventory;
    Handle<GameObject> PriceTag;
    Handle<GameObject> InventoryCount;
    Handle<GameObject> AdIcon;
    Handle<ui::Text> Name;
    Handle<GameObject> SecondaryImage;
    Handle<GameObject> CoinGunLabelWrapper;
    Handle<ui::Text> CoinGunLabel;

    // The price tag shows only for a plain purchase (nothing owned, nothing free, no advert).
    void UpdateItem(std::string_view itemName, int32_t invCount, int32_t price, const Sprite& image,
                    bool isAd, int32_t freeCount);
    void ShowSecondaryImage();
    // The coin-gun option: no price or count, the label shows `cost`.
    void UpdateSCG(std::string_view itemName, const Sprite& image, int32_t cost);

private:
    std::string _text;
};
} // namespace gm
