#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "run/DamageSource.h"

#include <map>
#include <string_view>
#include <vector>

namespace gm
{
namespace ui
{
class Text;
}

// One line of the result lists: a text and, at most, one icon chosen by damage-source type.
class ResultBox : public Component
{
public:
    struct IconPair
    {
        DamageSource::Type DamageType = DamageSource::Type::None;
        Handle<GameObject> Object;
    };

    Handle<ui::Text> Text;
    std::vector<IconPair> DamageSourceIconPair;

    // Hides every icon and indexes them by type; a later pair of the same type wins.
    void Awake() override;
    // Sets the text and shows the icon of `type`, if the line has one.
    void UpdateText(std::string_view txt, DamageSource::Type type);

private:
    std::map<DamageSource::Type, Handle<GameObject>> _iconDictionary;
};
} // namespace gm
