#pragma once

#include "platform/core/Handle.h"
#include "platform/services/PurchaseServiceBase.h"

namespace gm
{
class Engine;
class GameObject;
class IClock;

// The desktop purchase service: Buy opens a modal card in the window with the product, its
// price and three answers: "Buy" (the purchase completes), "Decline" (PaymentDeclined) and
// "Cancel" (UserCancelled). Bought purchases stay in the pending file until confirmed.
class DialogPurchaseService final : public PurchaseServiceBase
{
public:
    enum class Answer
    {
        Buy,
        Decline,
        Cancel,
    };

    // `engine` and `clock` must outlive the service.
    DialogPurchaseService(Engine& engine, const IClock& clock, std::filesystem::path pendingFile,
                          std::map<std::string, std::string, std::less<>> prices = {});

    void Buy(std::string_view productId) override;
    void Update(float) override { DeliverQueued(); }

    // What the dialog's buttons do; false when no dialog is open.
    bool Choose(Answer answer);
    bool IsAsking() const { return !_asking.empty(); }
    bool ShowsCard() const override { return IsAsking(); }
    const std::string& Asking() const { return _asking; }

protected:
    std::string NewTransactionId(std::string_view productId) override;

private:
    Engine& _engine;
    const IClock& _clock;
    std::string _asking;
    Handle<GameObject> _layer;
    int _serial = 0;
};
} // namespace gm
