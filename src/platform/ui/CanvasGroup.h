#pragma once

#include "platform/core/Component.h"

namespace gm::ui
{
// Fades and gates a whole UI subtree: its alpha multiplies into every graphic below it,
// `Interactable` false makes the buttons and sliders below it ignore pointers, and
// `BlocksRaycasts` false lets pointers pass through the subtree to whatever lies underneath.
// Groups nest; `IgnoreParentGroups` stops the walk up at this group.
class CanvasGroup : public Component
{
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // The combined effect of the groups on `object` and its ancestors (switched-on groups only).
    struct Effect
    {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Resolve(const GameObject& object);
};
} // namespace gm::ui
