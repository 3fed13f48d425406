#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

#include <cstdint>
#include <string>

namespace gm
{
// An invisible screen area of a control overlay that presses one of the input manager's
// buttons: pointer down and up call "<Button>ButtonDown" / "...Up", and every frame while
// held "...Pressed", each only when its Send flag is set.
class TouchZone : public Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler
{
public:
    enum class TouchZoneActions : int32_t
    {
        MainAction = 0,
        Pause = 1,
        Left = 2,
        Right = 3,
        Up = 4,
        Down = 5,
    };

    TouchZoneActions TouchZoneBinding = TouchZoneActions::MainAction;
    bool SendDownEvent = true;
    bool SendUpEvent = true;
    bool SendPressedEvent = false;
    std::string OnPointerDownAction;
    std::string OnPointerUpAction;
    std::string OnPointerPressedAction;

    void Start() override;
    void Update() override;
    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;

    bool ZonePressed() const { return _zonePressed; }

private:
    void Call(const std::string& operation);
    bool _zonePressed = false;
};
} // namespace gm
