#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/PointerEvents.h"

#include <array>

namespace gm::ui
{
// Routes the pointers of gm::Input (every touch, and the mouse's left button as pointer -1)
// to the UI, top-most first: a press goes to the nearest object, from the one hit upward,
// with a pointer-down handler; its release goes to that same object as pointer up, and as
// a click when the pointer is released over it and did not drag; movement while pressed goes
// to the nearest drag handler. Each pointer is followed on its own, so two fingers work two
// controls. A screen canvas makes one of these whenever the engine has none.
class EventSystem : public Component
{
public:
    // Pixels a pointer may move before its press counts as a drag rather than a tap.
    float DragThreshold = 12.0f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The object the pointer pressed, while it is held (null otherwise).
    GameObject* PressedObject(int pointerId) const;
    // The top-most object that takes pointers under a screen point, over every canvas.
    GameObject* Raycast(Vec2 screenPoint) const;

    // The keyboard's and pad's focus over the same screens.
    FocusNavigation& Focus() { return _focus; }

    // The engine's event system (the first switched on, if there are several: only it routes).
    static EventSystem* Current(const Engine& engine);
    // The engine's event system, made in `scene` when there is none.
    static EventSystem& Ensure(Scene& scene);

private:
    struct Pointer
    {
        bool active = false;
        int id = 0;
        Handle<GameObject> press;
        Handle<GameObject> click;
        Handle<GameObject> drag;
        Vec2 pressPosition{0.0f};
        Vec2 lastPosition{0.0f};
        bool dragging = false;
    };
    static constexpr std::size_t kMaxPointers = 12;

    Pointer* Find(int id);
    void Press(int id, Vec2 position);
    void Move(Pointer& p, Vec2 position);
    void Release(Pointer& p, Vec2 position, bool canceled);

    std::array<Pointer, kMaxPointers> _pointers{};
    FocusNavigation _focus;
};
} // namespace gm::ui
