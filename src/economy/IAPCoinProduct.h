#pragma once

#include "platform/format/NetFormat.h"

#include <cstdint>
#include <string>

namespace gm
{
// The size of the picture a coin pack shows.
enum class StoreItemCoinVisualAmount
{
    Small = 0,
    Medium = 1,
    Large = 2,
};

// A coin pack on sale through the platform's purchase service.
struct IAPCoinProduct
{
    std::string ProductId;
    int32_t CoinAmount = 0;
    StoreItemCoinVisualAmount Visual = StoreItemCoinVisualAmount::Small;

    // The pack's name in the store's listing: "1,000 coins".
    std::string Title() const { return NetFormat::Format("{0:N0} coins", CoinAmount); }
};
} // namespace gm
