/*
 * Turns touches on one screen area into named operations of the input manager. Start builds the
 * names from the binding and the Send flags, and the pointer handlers and Update pass them to
 * Call, which invokes them by name. _zonePressed carries the hold from pointer down to pointer up,
 * so Update can repeat the pressed operation in between.
 */
#include "run/TouchZone.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "run/InputManager.h"

namespace gm
{
namespace
{
const char* ButtonName(TouchZone::TouchZoneActions binding)
{
    switch (binding)
    {
    case TouchZone::TouchZoneActions::MainAction:
        return "MainAction";
    case TouchZone::TouchZoneActions::Pause:
        return "Pause";
    case TouchZone::TouchZoneActions::Left:
        return "Left";
    case TouchZone::TouchZoneActions::Right:
        return "Right";
    case TouchZone::TouchZoneActions::Up:
        return "Up";
    case TouchZone::TouchZoneActions::Down:
        return "Down";
    }
    // Reached when the binding holds a number outside the enum, such as 9.
    return "MainAction";
}
} // namespace

void TouchZone::Start()
{
    if (auto* group = GetComponent<ui::CanvasGroup>())
        group->Alpha = 0.0f;
    else
        log::Error("Touch zone \"{}\" has no CanvasGroup: it cannot be made invisible",
                   GetGameObject().Name());
    const std::string button = ButtonName(TouchZoneBinding);
    // A Left zone gets "LeftButtonDown"; a cleared flag gives an empty name, which Call skips.
    // Whatever the three strings held before Start is overwritten.
    OnPointerDownAction = SendDownEvent ? button + "ButtonDown" : "";
    OnPointerUpAction = SendUpEvent ? button + "ButtonUp" : "";
    OnPointerPressedAction = SendPressedEvent ? button + "ButtonPressed" : "";
}

void TouchZone::Call(const std::string& operation)
{
    if (operation.empty())
        return;
    if (InputManager* input = InputManager::Instance(); input && !input->Invoke(operation))
        log::Warn("Touch zone \"{}\": the input manager has no operation {}", GetGameObject().Name(),
                  operation);
}

void TouchZone::OnPointerDown(const ui::PointerEventData&)
{
    _zonePressed = true;
    Call(OnPointerDownAction);
}

void TouchZone::OnPointerUp(const ui::PointerEventData&)
{
    _zonePressed = false;
    Call(OnPointerUpAction);
}

void TouchZone::Update()
{
    if (_zonePressed)
        Call(OnPointerPressedAction);
}
} // namespace gm
