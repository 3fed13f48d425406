/*
 * Keeps the input state of one frame: held flags that last, and edges that live until the next
 * BeginFrame. BeginFrame clears the edges, ages the touches and then polls the backend and the
 * assist, which write through the press, release and set calls. Game code reads the result for the
 * rest of the frame. The scripted backend at the end feeds the same calls from a list of timed
 * steps.
 */
#include "platform/input/Input.h"

#include "platform/Log.h"

namespace gm
{
Input::Input()
{
    // First, so that each known button sits in its KnownSlot; the names' storage is static,
    // so they never dangle.
    static_assert(kKnownButtons.size() <= kMaxButtons);
    for (std::string_view name : kKnownButtons)
        FindOrAddButton(name);
}

const Input::Button* Input::FindButton(std::string_view name) const
{
    // What polls every frame reads by slot; a name is looked up only now and then.
    for (int i = 0; i < _buttonCount; ++i)
        if (_buttons[static_cast<std::size_t>(i)].name == name)
            return &_buttons[static_cast<std::size_t>(i)];
    return nullptr;
}

// Slots are handed out in order and never given back, so a slot number stays good for the life of
// this Input. The 14 known names leave 2 of the 16 slots for others.
Input::Button* Input::FindOrAddButton(std::string_view name)
{
    if (auto* b = FindButton(name))
        return const_cast<Button*>(b);
    if (_buttonCount == kMaxButtons)
    {
        // Pressing or releasing a name that did not fit does nothing beyond this warning, since
        // both callers test for null.
        log::Warn("Input: no room for button \"{}\"", name);
        return nullptr;
    }
    Button& b = _buttons[static_cast<std::size_t>(_buttonCount++)];
    // Only a view of the name is stored, so the characters must outlive this Input.
    b = Button{name};
    return &b;
}

bool Input::GetButton(std::string_view name) const
{
    const Button* b = FindButton(name);
    return b && b->held;
}
bool Input::GetButtonDown(std::string_view name) const
{
    const Button* b = FindButton(name);
    return b && b->down;
}
bool Input::GetButtonUp(std::string_view name) const
{
    const Button* b = FindButton(name);
    return b && b->up;
}

void Input::PressButton(std::string_view name)
{
    // A press while already held gives no second down edge, so key repeat or two sources on one
    // button count as one press.
    if (Button* b = FindOrAddButton(name); b && !b->held)
    {
        b->held = true;
        b->down = true;
    }
}

void Input::ReleaseButton(std::string_view name)
{
    // Only a held button gives an up edge. `down` is left alone, so a tap within one frame ends
    // with down and up set and held false.
    if (Button* b = FindOrAddButton(name); b && b->held)
    {
        b->held = false;
        b->up = true;
    }
}

bool Input::GetMouseButton(int button) const
{
    return button >= 0 && button < kMouseButtons && _mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) const
{
    return button >= 0 && button < kMouseButtons && _mouseDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) const
{
    return button >= 0 && button < kMouseButtons && _mouseUp[static_cast<std::size_t>(button)];
}

void Input::PressMouse(int button)
{
    // Numbers outside 0 to 2 are ignored here, and the getters answer false for them.
    if (button < 0 || button >= kMouseButtons)
        return;
    auto i = static_cast<std::size_t>(button);
    // The edge depends on the old held state, so it has to be set before `_mouseHeld` changes.
    if (!_mouseHeld[i])
        _mouseDown[i] = true;
    _mouseHeld[i] = true;
}

void Input::ReleaseMouse(int button)
{
    if (button < 0 || button >= kMouseButtons)
        return;
    auto i = static_cast<std::size_t>(button);
    if (_mouseHeld[i])
        _mouseUp[i] = true;
    _mouseHeld[i] = false;
}

void Input::SetScreenSize(int width, int height)
{
    // Never below 1, so positions can be divided by the screen size, as InputRecorder does.
    _screenWidth = width > 0 ? width : 1;
    _screenHeight = height > 0 ? height : 1;
}

void Input::BeginFrame(uint64_t frame)
{
    for (int i = 0; i < _buttonCount; ++i)
    {
        auto& b = _buttons[static_cast<std::size_t>(i)];
        b.down = b.up = false;
    }
    _mouseDown.fill(false);
    _mouseUp.fill(false);
    // The wheel adds up over a frame's events, so it must start from zero. The two resets below
    // are the values of keys::kNone and pad::kNone.
    _wheel = 0;
    _keyPressed = 0;
    _padPressed = -1;
    // Touches that ended last frame are gone; the rest are stationary until told otherwise.
    std::erase_if(_touches, [](const Touch& t)
                  { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : _touches)
    {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }
    // Polling comes after all the clearing, or the new edges would be wiped before the game saw
    // them. The assist goes second and can see what the backend did.
    if (_backend)
        _backend->Poll(*this, frame);
    if (_assist)
        _assist->Poll(*this, frame);
}

void ScriptedInput::Poll(Input& input, uint64_t frame)
{
    // The whole list is scanned every frame, so steps may be added in any frame order; those of
    // the same frame run in the order they were added.
    for (const Step& s : _steps)
    {
        if (s.frame != frame)
            continue;
        switch (s.action)
        {
        case Action::Press:
            input.PressButton(s.button);
            break;
        case Action::Release:
            input.ReleaseButton(s.button);
            break;
        case Action::Touches:
            // Replaces the whole touch list, so a step must name every finger still down, with the
            // phases the game should see.
            input.SetTouches(s.touches);
            break;
        case Action::MousePosition:
            input.SetMousePosition(s.mouse);
            break;
        case Action::MousePress:
            input.PressMouse(s.mouseButton);
            break;
        case Action::MouseRelease:
            input.ReleaseMouse(s.mouseButton);
            break;
        }
    }
}
} // namespace gm
