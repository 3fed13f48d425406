/*
 * Turns a purchase request into a modal card and the answer into Complete or Fail. `_asking` holds
 * the product and also marks the card as open, so Buy accepts one purchase at a time and Choose
 * frees the service for the next. Reports the base class has queued go out from Update.
 */
#include "platform/services/DialogPurchaseService.h"

#include "platform/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/DialogKit.h"

namespace gm
{
DialogPurchaseService::DialogPurchaseService(Engine& engine, const IClock& clock,
                                             std::filesystem::path pendingFile,
                                             std::map<std::string, std::string, std::less<>> prices)
    : PurchaseServiceBase(std::move(pendingFile), std::move(prices)), _engine(engine), _clock(clock)
{
}

void DialogPurchaseService::Buy(std::string_view productId)
{
    if (!CanBuy(productId))
    {
        // CanBuy gives one false for two cases, so IsInitialised tells an unusable store from an
        // unusable product.
        Fail(productId, IsInitialised() ? PurchaseFailureReason::ProductUnavailable
                                        : PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    if (IsAsking())
    {
        Fail(productId, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    _asking = std::string(productId);
    // Sort order 1100 puts this card above the sign-in prompt and the save picker, which open at
    // 1050.
    GameObject& shade = dialog::OpenLayer(_engine, "PurchaseDialog", 1100);
    // The handle keeps the canvas object, not the shade, so that Choose removes the whole layer.
    _layer = &shade.GetTransform().Root().GetGameObject();
    GameObject& card = dialog::Card(shade, {1100.0f, 560.0f});
    dialog::Label(card, "Sandbox store: no money changes hands", {0.0f, 200.0f}, {1000.0f, 60.0f}, 36.0f,
                  ui::Text::Alignment::MiddleCenter, dialog::kMuted);
    dialog::Label(card, Title(_asking), {0.0f, 100.0f}, {1000.0f, 90.0f}, 60.0f).Bold = true;
    dialog::Label(card, LocalizedPrice(_asking).value_or(kDefaultPrice), {0.0f, 0.0f}, {1000.0f, 80.0f},
                  56.0f);
    dialog::Button(
        card, "Buy", {-340.0f, -170.0f}, {300.0f, 110.0f}, [this] { Choose(Answer::Buy); }, dialog::kAccent);
    dialog::Button(card, "Decline", {0.0f, -170.0f}, {300.0f, 110.0f}, [this] { Choose(Answer::Decline); });
    dialog::Button(card, "Cancel", {340.0f, -170.0f}, {300.0f, 110.0f}, [this] { Choose(Answer::Cancel); });
}

bool DialogPurchaseService::Choose(Answer answer)
{
    if (!IsAsking())
        return false;
    // The product is taken out and the card closed before the result is reported, so the service
    // no longer counts as asking by then. The clear() is needed because a moved-from string has no
    // guaranteed content.
    const std::string product = std::move(_asking);
    _asking.clear();
    if (_layer)
        _layer->GetScene().Destroy(*_layer);
    _layer.Reset();
    switch (answer)
    {
    case Answer::Buy:
        Complete(product);
        break;
    case Answer::Decline:
        Fail(product, PurchaseFailureReason::PaymentDeclined);
        break;
    case Answer::Cancel:
        Fail(product, PurchaseFailureReason::UserCancelled);
        break;
    }
    return true;
}

std::string DialogPurchaseService::NewTransactionId(std::string_view productId)
{
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(_clock.NowUtc().time_since_epoch()).count();
    // The serial rises before use and keeps two purchases in the same millisecond apart. The first
    // purchase of "gems" at 5000 ms gives "sandbox-gems-5000-1".
    return "sandbox-" + std::string(productId) + "-" + std::to_string(ms) + "-" + std::to_string(++_serial);
}
} // namespace gm
