/*
 * Holds one pending callback between Show and the user's answer: Confirm runs it and Cancel
 * discards it.
 */
#include "economy/StoreItemPurchaseConfirmationPopup.h"

#include "platform/ui/Button.h"

namespace gm
{
void StoreItemPurchaseConfirmationPopup::Awake()
{
    Handle<StoreItemPurchaseConfirmationPopup> self(this);
    if (ui::Button* confirm = ConfirmButton.Get())
        confirm->OnClick.AddListener(
            [self]
            {
                if (self)
                    self->Confirm();
            });
    if (ui::Button* cancel = CancelButton.Get())
        cancel->OnClick.AddListener(
            [self]
            {
                if (self)
                    self->Cancel();
            });
}

void StoreItemPurchaseConfirmationPopup::Show(Callback successCallback)
{
    // A callback still pending from an earlier Show is replaced and will not run.
    _successCallback = std::move(successCallback);
    Popup::Show();
}

void StoreItemPurchaseConfirmationPopup::Confirm()
{
    Callback callback = std::move(_successCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _successCallback = nullptr;
    // Hiding comes before the callback, so a callback that shows this popup again isn't undone
    // afterwards.
    Hide();
    if (callback)
        callback();
}

void StoreItemPurchaseConfirmationPopup::Cancel()
{
    _successCallback = nullptr;
    Hide();
}
} // namespace gm
