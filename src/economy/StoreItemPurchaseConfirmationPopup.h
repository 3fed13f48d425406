#pragma once

#include "economy/Popup.h"

#include <functional>

namespace gm
{
class StoreItemVisualizer;
namespace ui
{
class Button;
}

// Asks before an item is bought. A confirmation hides the popup and spends its callback
// before running it, so a second tap on Confirm cannot buy again.
class StoreItemPurchaseConfirmationPopup : public Popup
{
public:
    Handle<StoreItemVisualizer> Visualizer;
    Handle<ui::Button> ConfirmButton;
    // Optional: hides the popup and drops the callback.
    Handle<ui::Button> CancelButton;

    using Callback = std::function<void()>;
    void Show(Callback successCallback);
    void Confirm();
    void Cancel();
    bool HasCallback() const { return static_cast<bool>(_successCallback); }

    void Awake() override;

private:
    using Popup::Show;
    Callback _successCallback;
};
} // namespace gm
