#pragma once

#include "economy/IAPCoinProduct.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <string_view>

namespace gm
{
namespace ui
{
class Text;
}

// The view of one coin pack: its amount, its price text and one of three pictures.
class StoreItemCoin : public Component
{
public:
    Handle<ui::Text> Amount;
    Handle<ui::Text> Price;
    Handle<GameObject> VisualSmall;
    Handle<GameObject> VisualMedium;
    Handle<GameObject> VisualLarge;

    void Set(int32_t amount, std::string_view itemId, StoreItemCoinVisualAmount visual);
    const std::string& ProductId() const { return _productId; }

private:
    std::string _productId;
};
} // namespace gm
