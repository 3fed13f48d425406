#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace gm
{
namespace ui
{
class Text;
}

// Shows the save's coin balance on the text of its object, following every change.
class CoinBalanceText : public Component
{
public:
    void Awake() override;
    void Update() override;

private:
    Handle<ui::Text> _text;
    int64_t _shown = -1;
};
} // namespace gm
