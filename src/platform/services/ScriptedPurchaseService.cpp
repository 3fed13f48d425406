#include "platform/services/ScriptedPurchaseService.h"

#include <chrono>
#include <unistd.h>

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
    // A store never gives two purchases one id, across starts of the game included: the game
    // keeps the ids it has credited. The process and the moment of its first purchase tell the
    // starts apart.
    if (_stamp.empty())
    {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        _stamp = std::to_string(::getpid()) + "-" + std::to_string(ns);
    }
    return "scripted-" + std::string(productId) + "-" + _stamp + "-" + std::to_string(++_serial);
}
} // namespace gm
