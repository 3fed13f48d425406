/*
 * Combines the groups on an object and its ancestors by walking up the tree: alphas multiply, and
 * a switch turned off by one group stays off.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace gm::ui
{
CanvasGroup::Effect CanvasGroup::Resolve(const GameObject& object)
{
    Effect effect;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    {
        const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
        if (!group || !group->IsActiveAndEnabled())
            continue;
        effect.alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        effect.interactable = effect.interactable && group->Interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->BlocksRaycasts;
        // Tested last, so the group that ignores its parents still counts itself.
        if (group->IgnoreParentGroups)
            break;
    }
    return effect;
}
} // namespace gm::ui
