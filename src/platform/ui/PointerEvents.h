#pragma once

#include "platform/Math.h"

namespace gm::ui
{
// A pointer (mouse button or finger) as the UI routes it, in screen pixels, origin bottom-left.
struct PointerEventData
{
    int pointerId = 0; // finger id, or -1 - mouse button for the mouse
    Vec2 position{0.0f};
    Vec2 delta{0.0f};
    Vec2 pressPosition{0.0f};
};

// Components on UI objects implement these to receive pointers routed to them (top-most first).
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

// Told when the mouse wheel turns over this object: `notches` positive away from the player.
class IScrollHandler
{
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(Vec2 position, int notches) = 0;
};

// Told when a pointer that dragged this object is lifted.
class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
} // namespace gm::ui
