#pragma once

#include "platform/core/Component.h"
#include "platform/render/Rect.h"

namespace gm::ui
{
// Where a UI object sits inside its parent's rectangle, in canvas units (the 1920 × 1080
// reference, origin lower-left). The anchors pick a point or a stretch of the parent
// (normalised); the pivot is the object's own reference point (normalised); the anchored
// position moves the pivot from the anchor point; the size delta is the size beyond the
// anchors' stretch (the plain size when both anchors are the same point).
// The object's local position moves the rectangle further and its local scale grows it
// about the pivot, so code that lays children out by local position works too.
class RectTransform : public Component
{
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition{0.0f, 0.0f};
    Vec2 SizeDelta{100.0f, 100.0f};

    // This rectangle given the parent's.
    Rect RectIn(const Rect& parent) const;
    // This rectangle in its canvas, through every rectangle above it.
    Rect CanvasRect() const;
    float Width() const { return CanvasRect().width; }
    float Height() const { return CanvasRect().height; }

    // Fills the parent (anchors at the corners, no size delta, no offset).
    void Stretch();
    // Anchors and pivot at one normalised point of the parent, with a fixed size.
    void Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    // Sets the size along one axis (0 x, 1 y) whatever the anchors' stretch.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle of the nearest ancestor RectTransform's, or the whole canvas.
    static Rect ParentRect(const GameObject& object);
};
} // namespace gm::ui
