#pragma once

#include "platform/services/PurchaseServiceBase.h"

#include <deque>

namespace gm
{
// The purchase service of headless runs and tests: each Buy is recorded and answered on the
// next Update by the next scripted answer (completion when none is scripted).
class ScriptedPurchaseService final : public PurchaseServiceBase
{
public:
    explicit ScriptedPurchaseService(std::filesystem::path pendingFile = {},
                                     std::map<std::string, std::string, std::less<>> prices = {},
                                     bool available = true)
        : PurchaseServiceBase(std::move(pendingFile), std::move(prices), available)
    {
    }

    void Buy(std::string_view productId) override;
    void Update(float) override { DeliverQueued(); }

    // nullopt: complete; a reason: fail with it.
    void Script(std::optional<PurchaseFailureReason> answer) { _script.push_back(answer); }
    const std::vector<std::string>& Bought() const { return _bought; }

protected:
    std::string NewTransactionId(std::string_view productId) override;

private:
    std::deque<std::optional<PurchaseFailureReason>> _script;
    std::vector<std::string> _bought;
    int _serial = 0;
    std::string _stamp;
};
} // namespace gm
