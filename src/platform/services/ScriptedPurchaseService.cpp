/*
 * Settles each Buy at once and leaves reporting to the base class's queue. A product that cannot
 * be bought fails without using up a scripted answer.
 */
#include "platform/services/ScriptedPurchaseService.h"

namespace gm
{
void ScriptedPurchaseService::Buy(std::string_view productId)
{
    _bought.emplace_back(productId);
    if (!CanBuy(productId))
    {
        Fail(productId, IsInitialised() ? PurchaseFailureReason::ProductUnavailable
                                        : PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    std::optional<PurchaseFailureReason> answer;
    if (!_script.empty())
    {
        answer = _script.front();
        _script.pop_front();
    }
    if (answer)
        Fail(productId, *answer);
    else
        Complete(productId);
}

std::string ScriptedPurchaseService::NewTransactionId(std::string_view productId)
{
    // The serial is shared by all products and raised before use: buying "a" and then "b" gives
    // scripted-a-1 and scripted-b-2.
    return "scripted-" + std::string(productId) + "-" + std::to_string(++_serial);
}
} // namespace gm
