/*
 * Works out rectangles on demand from anchors, pivot, size and the transform's local position and
 * scale, storing no result. CanvasRect and ParentRect call each other up the hierarchy until a
 * canvas or the reference rectangle ends the climb, and RectIn places each level inside the one
 * above. The setters only write fields, so the next query sees the change.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace gm::ui
{
Rect RectTransform::RectIn(const Rect& parent) const
{
    const float ax0 = parent.x + AnchorMin.x * parent.width, ax1 = parent.x + AnchorMax.x * parent.width;
    const float ay0 = parent.y + AnchorMin.y * parent.height, ay1 = parent.y + AnchorMax.y * parent.height;
    const Transform& t = GetTransform();
    const Vec3 offset = t.LocalPosition();
    const Vec3 scale = t.LocalScale();
    // Scale covers stretch and delta together: parent 1000 wide at x 0, anchors 0 and 1, delta
    // -40, scale 0.5, centred pivot give width 480 and left edge 260.
    const float w = ((ax1 - ax0) + SizeDelta.x) * scale.x;
    const float h = ((ay1 - ay0) + SizeDelta.y) * scale.y;
    const float px = ax0 + (ax1 - ax0) * Pivot.x + AnchoredPosition.x + offset.x;
    const float py = ay0 + (ay1 - ay0) * Pivot.y + AnchoredPosition.y + offset.y;
    return {px - Pivot.x * w, py - Pivot.y * h, w, h};
}

Rect RectTransform::ParentRect(const GameObject& object)
{
    for (const Transform* p = object.GetTransform().Parent(); p; p = p->Parent())
    {
        const GameObject& o = p->GetGameObject();
        // Tested first, so the canvas wins on an object carrying both; ancestors with neither are
        // passed over, local offset and scale included.
        if (const auto* canvas = o.GetComponent<Canvas>())
            return canvas->LocalRect();
        if (const auto* rt = o.GetComponent<RectTransform>())
            return rt->CanvasRect();
    }
    return Canvas::ReferenceRect();
}

Rect RectTransform::CanvasRect() const
{
    if (const auto* canvas = GetGameObject().GetComponent<Canvas>())
        return canvas->LocalRect();
    return RectIn(ParentRect(GetGameObject()));
}

void RectTransform::Stretch()
{
    AnchorMin = {0.0f, 0.0f};
    AnchorMax = {1.0f, 1.0f};
    AnchoredPosition = {0.0f, 0.0f};
    SizeDelta = {0.0f, 0.0f};
}

void RectTransform::Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot)
{
    AnchorMin = AnchorMax = anchor;
    AnchoredPosition = anchoredPosition;
    SizeDelta = size;
    Pivot = pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const Rect parent = ParentRect(GetGameObject());
    // Solved before local scale: size 300 across a full stretch of 800 stores -500.
    if (axis == 0)
        SizeDelta.x = size - (AnchorMax.x - AnchorMin.x) * parent.width;
    else
        SizeDelta.y = size - (AnchorMax.y - AnchorMin.y) * parent.height;
}
} // namespace gm::ui
