/*
 * Centres the row by walking the children twice, first adding up widths and then placing, with the
 * same skip test in both so that the total matches what is placed.
 */
#include "scenes/RowLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace gm
{
void RowLayout::LateUpdate()
{
    Arrange();
}

void RowLayout::Arrange()
{
    float total = 0.0f;
    int count = 0;
    for (Transform* child : GetTransform().Children())
    {
        GameObject& object = child->GetGameObject();
        auto* rect = object.GetComponent<ui::RectTransform>();
        if (!rect || !object.ActiveSelf() || object.IsDestroyPending())
            continue;
        total += rect->SizeDelta.x;
        ++count;
    }
    if (count == 0)
        return;
    total += Spacing * static_cast<float>(count - 1);
    // Left edge of the row: two children 300 wide with a gap of 32 total 632, so they start at
    // -316 and 16.
    float x = -total / 2.0f;
    for (Transform* child : GetTransform().Children())
    {
        GameObject& object = child->GetGameObject();
        auto* rect = object.GetComponent<ui::RectTransform>();
        if (!rect || !object.ActiveSelf() || object.IsDestroyPending())
            continue;
        rect->AnchorMin = rect->AnchorMax = {0.5f, 0.5f};
        rect->Pivot = {0.0f, 0.5f};
        rect->AnchoredPosition = {x, 0.0f};
        x += rect->SizeDelta.x + Spacing;
    }
}
} // namespace gm
