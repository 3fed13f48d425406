#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string_view>

namespace gm
{
namespace ui
{
class Text;
}

// Base of the economy's popups: PopupRoot is the object switched on and off (its own object
// when unset).
class Popup : public Component
{
public:
    Handle<GameObject> PopupRoot;

    virtual void Show();
    virtual void Hide();
    bool IsShown() const;

protected:
    GameObject& Root() const;
};

// Tells why a purchase failed.
class FailurePopup : public Popup
{
public:
    Handle<ui::Text> Reason;

    void SetText(std::string_view reason);
};
} // namespace gm
