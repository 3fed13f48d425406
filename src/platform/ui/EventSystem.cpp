/*
 * Turns each frame's touches and mouse state into press, move and release steps and sends them to
 * UI handlers. Press claims a pointer slot, raycasts and fixes that slot's targets, which Move and
 * Release then use until the slot is freed. Systems join a shared list when enabled and leave it
 * when disabled, and the first one listed for an engine does the routing.
 */
#include "platform/ui/EventSystem.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace gm::ui
{
namespace
{
constexpr int kMousePointer = -1;

// The nearest object from `hit` upward with a live component of interface I.
template <typename I> GameObject* HandlerObject(GameObject* hit)
{
    // Lets a child pass the event up: a hit on a label inside a button resolves to the button when
    // the label has no such handler.
    for (GameObject* o = hit; o;)
    {
        for (const auto& c : o->Components())
            if (!c->IsDestroyPending() && c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get()))
                return o;
        Transform* parent = o->GetTransform().Parent();
        o = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Calls `call` on every live component of `object` implementing I.
template <typename I, typename Call> void Send(GameObject* object, Call call)
{
    if (!object)
        return;
    // Copy the targets first: a handler may add or remove components.
    std::array<I*, 8> targets{};
    std::size_t n = 0;
    for (const auto& c : object->Components())
        if (!c->IsDestroyPending() && c->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<I*>(c.get()); h && n < targets.size())
                targets[n++] = h;
    // A handler may destroy the object, so the handle is checked before each call and the
    // remaining targets are dropped once it is gone.
    const Handle<GameObject> alive(object);
    for (std::size_t i = 0; i < n && alive; ++i)
        call(*targets[i]);
}
} // namespace

namespace
{
std::vector<EventSystem*>& LiveSystems()
{
    static std::vector<EventSystem*> live;
    return live;
}
} // namespace

EventSystem* EventSystem::Current(const Engine& engine)
{
    for (EventSystem* e : LiveSystems())
        if (&e->GetEngine() == &engine)
            return e;
    return nullptr;
}

EventSystem& EventSystem::Ensure(Scene& scene)
{
    Engine& engine = scene.GetEngine();
    if (EventSystem* live = Current(engine))
        return *live;
    // One made during the same scene build is not switched on yet, but it is there.
    if (auto* existing = engine.FindObjectOfType<EventSystem>(true))
        return *existing;
    return scene.CreateObject("EventSystem").AddComponent<EventSystem>();
}

void EventSystem::OnEnable()
{
    // Joining at the end means a second system for the same engine stays idle until the one before
    // it is switched off.
    LiveSystems().push_back(this);
}

GameObject* EventSystem::Raycast(Vec2 screenPoint) const
{
    const Input& in = GetEngine().GetInput();
    const Vec2 screen(static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight()));
    const Canvas* best = nullptr;
    GameObject* bestHit = nullptr;
    Engine* engine = &GetEngine();
    // The canvas list has no fixed order, so ranks are compared here. `best` is set only on a hit,
    // so a higher canvas with nothing under the point lets a lower one receive it.
    for (const Canvas* canvas : Canvas::All())
    {
        if (!canvas->IsActiveAndEnabled() || &canvas->GetEngine() != engine ||
            canvas->Mode != Canvas::RenderMode::ScreenSpaceOverlay)
            continue;
        // Higher sort order is on top; between equals the later-made canvas is.
        if (best && (canvas->SortOrder < best->SortOrder ||
                     (canvas->SortOrder == best->SortOrder && canvas->Serial() < best->Serial())))
        {
            continue;
        }
        if (GameObject* hit = canvas->Raycast(screenPoint, screen))
        {
            best = canvas;
            bestHit = hit;
        }
    }
    return bestHit;
}

EventSystem::Pointer* EventSystem::Find(int id)
{
    for (Pointer& p : _pointers)
        if (p.active && p.id == id)
            return &p;
    return nullptr;
}

GameObject* EventSystem::PressedObject(int pointerId) const
{
    for (const Pointer& p : _pointers)
        if (p.active && p.id == pointerId)
            return p.press.Get();
    return nullptr;
}

void EventSystem::Press(int id, Vec2 position)
{
    Pointer* slot = Find(id);
    if (!slot)
    {
        auto free =
            std::find_if(_pointers.begin(), _pointers.end(), [](const Pointer& p) { return !p.active; });
        if (free == _pointers.end())
        {
            log::Warn("EventSystem: more than {} pointers at once; ignoring pointer {}", kMaxPointers, id);
            return;
        }
        slot = &*free;
    }
    *slot = Pointer{};
    slot->active = true;
    slot->id = id;
    slot->pressPosition = slot->lastPosition = position;
    GameObject* hit = Raycast(position);
    // Each target is looked up on its own, so one press can serve several objects: for a button
    // inside a parent that handles drags, the button can get the press and click while the parent
    // gets the drag. They are stored before OnPointerDown goes out, so a handler that asks
    // PressedObject sees the new press.
    slot->press = HandlerObject<IPointerDownHandler>(hit);
    slot->click = HandlerObject<IPointerClickHandler>(hit);
    slot->drag = HandlerObject<IDragHandler>(hit);
    const PointerEventData data{id, position, {0.0f, 0.0f}, position};
    Send<IPointerDownHandler>(slot->press.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(Pointer& p, Vec2 position)
{
    const Vec2 delta = position - p.lastPosition;
    if (delta.x == 0.0f && delta.y == 0.0f)
        return;
    p.lastPosition = position;
    // Distance is measured from the press, not per step: with a threshold of 10, two moves of 6 in
    // one direction reach 12 and start the drag on the second. That first OnDrag carries a delta
    // of 6, not 12. Once begun, the drag lasts until release, even if the pointer comes back.
    if (!p.dragging && glm::length(position - p.pressPosition) >= DragThreshold)
        p.dragging = true;
    if (p.dragging)
    {
        const PointerEventData data{p.id, position, delta, p.pressPosition};
        Send<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(Pointer& p, Vec2 position, bool canceled)
{
    // Takes in the last stretch first, so a release far from the press can still become a drag and
    // lose its click.
    Move(p, position);
    const PointerEventData data{p.id, position, {0.0f, 0.0f}, p.pressPosition};
    Send<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (p.dragging)
        Send<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // A tap: released over the object it pressed, without having become a drag.
    if (!canceled && !p.dragging && p.click)
        if (HandlerObject<IPointerClickHandler>(Raycast(position)) == p.click.Get())
            Send<IPointerClickHandler>(p.click.Get(),
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Freed only after the handlers have run, so PressedObject still answers for this pointer
    // during them.
    p = Pointer{};
}

void EventSystem::Update()
{
    // Two systems would route every pointer twice; only the engine's first one works.
    if (Current(GetEngine()) != this)
        return;
    const Input& in = GetEngine().GetInput();
    for (const Touch& t : in.Touches())
    {
        switch (t.phase)
        {
        case TouchPhase::Began:
            Press(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (Pointer* p = Find(t.fingerId))
                Move(*p, t.position);
            else
                Press(t.fingerId, t.position); // a finger we never saw begin (it began while we were off)
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (Pointer* p = Find(t.fingerId))
                Release(*p, t.position, t.phase == TouchPhase::Canceled);
            break;
        }
    }
    // Fingers that vanished from the list without an end are released where they were last.
    for (Pointer& p : _pointers)
    {
        if (!p.active || p.id == kMousePointer)
            continue;
        const bool present = std::any_of(in.Touches().begin(), in.Touches().end(),
                                         [&](const Touch& t) { return t.fingerId == p.id; });
        // Released as canceled: the press and any drag end, but no click is raised.
        if (!present)
            Release(p, p.lastPosition, true);
    }

    const Vec2 mouse = in.MousePosition();
    if (in.MouseWheel() != 0)
        Send<IScrollHandler>(HandlerObject<IScrollHandler>(Raycast(mouse)),
                             [&](IScrollHandler& h) { h.OnScroll(mouse, in.MouseWheel()); });
    if (in.GetMouseButtonDown(0))
        Press(kMousePointer, mouse);
    // Runs after the mouse press and before its move or release, so a press begun in this frame is
    // already recorded.
    _focus.Update(*this, in);
    if (Pointer* p = Find(kMousePointer))
    {
        // Testing the held state as well ends a press whose release edge was missed. A press and
        // release within one frame go through Press above and Release here, so they can still make
        // a click.
        if (in.GetMouseButtonUp(0) || !in.GetMouseButton(0))
            Release(*p, mouse, false);
        else
            Move(*p, mouse);
    }
}

void EventSystem::OnDisable()
{
    // Leaving the list first means Current no longer returns this system to the handlers that the
    // releases below call.
    std::erase(LiveSystems(), this);
    _focus.Clear();
    // Whatever was held is let go, so no control stays pressed behind a switched-off UI.
    for (Pointer& p : _pointers)
        if (p.active)
            Release(p, p.lastPosition, true);
}
} // namespace gm::ui
