#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "presentation/IRefreshable.h"
#include "presentation/Language.h"

#include <string>

namespace gm
{
namespace ui
{
class Text;
}

// A UI label that may need translating: it registers with LocalizationManager when made and
// shows its text at once; a language change refreshes it.
class LocalizableText : public Component, public IRefreshable
{
public:
    std::string LocKey;
    std::string DefaultText;
    EFont Font = EFont::Default;
    EFontPreset FontPreset = EFontPreset::Default;

    void Refresh() override;

    void Awake() override;
    void OnDestroy() override;

private:
    Handle<ui::Text> _text;
};
} // namespace gm
