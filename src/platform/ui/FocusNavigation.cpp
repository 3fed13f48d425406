#include "platform/ui/FocusNavigation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualAimFinger.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gm::ui
{
namespace
{
// The keys the focus polls every frame, read by their fixed slots.
constexpr int kUiRight = Input::KnownSlot("UiRight");
constexpr int kUiLeft = Input::KnownSlot("UiLeft");
constexpr int kUiUp = Input::KnownSlot("UiUp");
constexpr int kUiDown = Input::KnownSlot("UiDown");
constexpr int kUiSubmit = Input::KnownSlot("UiSubmit");
constexpr int kUiCancel = Input::KnownSlot("UiCancel");
constexpr int kLift = Input::KnownSlot("Left");
static_assert(kUiRight >= 0 && kUiLeft >= 0 && kUiUp >= 0 && kUiDown >= 0 && kUiSubmit >= 0 &&
                  kUiCancel >= 0 && kLift >= 0,
              "every key the focus polls is a known button");
} // namespace

Selectable* FocusNavigation::Focused() const
{
    return _focused.Get();
}

void FocusNavigation::Focus(Selectable* selectable)
{
    if (Selectable* old = _focused.Get(); old && old != selectable)
        old->SetFocused(false);
    _focused = Handle<Selectable>(selectable);
    if (selectable)
        selectable->SetFocused(true);
}

void FocusNavigation::Clear()
{
    Focus(nullptr);
    _followUp = false;
}

Vec2 FocusNavigation::ScreenCentre(const Selectable& s) const
{
    const auto* rt = s.GetComponent<RectTransform>();
    if (!rt)
        return {-1.0f, -1.0f};
    const Rect r = rt->CanvasRect();
    const Rect view = Canvas::ViewFor(_screen);
    const float scale = Canvas::ScaleFor(_screen);
    return {view.x + (r.x + r.width * 0.5f) * scale, view.y + (r.y + r.height * 0.5f) * scale};
}

bool FocusNavigation::Reachable(const EventSystem& events, const Selectable& s) const
{
    if (!s.Navigable || !s.IsInteractable() || &s.GetEngine() != &events.GetEngine())
        return false;
    // A tap on its middle would land on it (or on a part of it).
    for (GameObject* o = events.Raycast(ScreenCentre(s)); o;)
    {
        if (o == &s.GetGameObject())
            return true;
        Transform* parent = o->GetTransform().Parent();
        o = parent ? &parent->GetGameObject() : nullptr;
    }
    return false;
}

void FocusNavigation::Collect(const EventSystem& events)
{
    _candidates.clear();
    for (Selectable* s : Selectable::All())
        if (Reachable(events, *s))
            _candidates.push_back(s);
}

Selectable* FocusNavigation::Nearest(Vec2 direction) const
{
    Selectable* from = _focused.Get();
    if (!from)
        return Central();
    const Vec2 c = ScreenCentre(*from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : _candidates)
    {
        if (s == from)
            continue;
        const Vec2 d = ScreenCentre(*s) - c;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.0f)
            continue;
        // Straight ahead beats a little closer but off to the side.
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        const float score = along + 2.0f * across;
        if (score < bestScore)
        {
            bestScore = score;
            best = s;
        }
    }
    return best ? best : from;
}

Selectable* FocusNavigation::Central() const
{
    Selectable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Selectable* s : _candidates)
    {
        const Vec2 d = ScreenCentre(*s) - _screen * 0.5f;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = s;
        }
    }
    return best;
}

Selectable* FocusNavigation::Cancel() const
{
    for (Selectable* s : _candidates)
        if (s->IsCancel)
            return s;
    return nullptr;
}

void FocusNavigation::Update(const EventSystem& events, const Input& in)
{
    _screen = {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())};
    // A player reaching for the mouse or the screen puts the keys' focus away; the made-up
    // aiming finger is not one.
    const bool realPointer =
        in.GetMouseButtonDown(0) ||
        std::any_of(in.Touches().begin(), in.Touches().end(),
                    [](const Touch& t)
                    { return t.phase == TouchPhase::Began && t.fingerId != VirtualAimFinger::kFingerId; });
    if (realPointer)
    {
        Clear();
        return;
    }
    if (_suspended)
        return;
    if (_skipOne)
    {
        _skipOne = false;
        return;
    }
    const int dx = (in.GetButtonDownAt(kUiRight) ? 1 : 0) - (in.GetButtonDownAt(kUiLeft) ? 1 : 0);
    const int dy = (in.GetButtonDownAt(kUiUp) ? 1 : 0) - (in.GetButtonDownAt(kUiDown) ? 1 : 0);
    const bool submit = in.GetButtonDownAt(kUiSubmit);
    const bool cancel = in.GetButtonDownAt(kUiCancel);
    const bool move = dx != 0 || dy != 0;
    Selectable* focused = _focused.Get();
    const bool valid = focused && Reachable(events, *focused);
    if (valid)
        _followUp = false;
    else if (focused || _followUp)
    {
        // What had the focus went away. After the focus's own doing (a window it opened or
        // closed) the focus follows to the new screen; otherwise (the game showed a panel
        // while Space or A was lifting) it hides until an arrow asks for it, so no key that
        // steers the hero ever works a button it did not see.
        Focus(nullptr);
        if (_followUp)
        {
            Collect(events);
            Focus(Central());
            _followUp = false;
        }
        return;
    }
    if (!move && !submit && !cancel)
        return;
    Collect(events);
    if (cancel)
    {
        if (Selectable* back = Cancel())
        {
            back->OnSubmit();
            _followUp = true;
        }
        return;
    }
    if (!valid)
    {
        // The first arrow only shows where the focus is, and so does a confirm key that does
        // not lift (Enter, unless bound to the lift): a player at the menu who presses it sees
        // where the focus is, and the next press works it. Space or A, which lift the hero,
        // still bring no focus, so they never work a button the game showed by itself.
        if (move || (submit && !in.GetButtonDownAt(kLift)))
            Focus(Central());
        return;
    }
    if (submit)
    {
        focused->OnSubmit();
        _followUp = true;
        return;
    }
    if (dx != 0 && dy == 0 && focused->OnSideStep(dx))
        return;
    Focus(Nearest(Vec2(static_cast<float>(dx), static_cast<float>(dy))));
}
} // namespace gm::ui
