#pragma once

#include "platform/Math.h"
#include "platform/core/Handle.h"

#include <vector>

namespace gm
{
class Input;
}

namespace gm::ui
{
class EventSystem;
class Selectable;

// The menus without a pointer: "UiUp"/"UiDown"/"UiLeft"/"UiRight" move the focus to the
// nearest selectable that way on screen, "UiSubmit" works the focused one, "UiCancel" the
// way back (a selectable marked IsCancel). Only what a tap could reach counts, so a window
// over the menu keeps the focus inside itself. The focus shows with the first arrow (or a
// confirm that does not also lift), on what is nearest the middle of the screen, and goes
// when a pointer presses; when a button it
// worked opens or closes a window, it follows to the new screen.
class FocusNavigation
{
public:
    void Update(const EventSystem& events, const Input& input);
    Selectable* Focused() const;
    void Focus(Selectable* selectable);
    void Clear();
    // While suspended (a screen waits for a key to bind) the keys move nothing.
    // Waking up skips one frame: the key that ended the wait must not work the menu too.
    void Suspend(bool suspended)
    {
        _skipOne = _suspended && !suspended;
        _suspended = suspended;
    }

private:
    bool Reachable(const EventSystem& events, const Selectable& s) const;
    Vec2 ScreenCentre(const Selectable& s) const;
    void Collect(const EventSystem& events);
    Selectable* Nearest(Vec2 direction) const;
    Selectable* Central() const;
    Selectable* Cancel() const;

    Handle<Selectable> _focused;
    std::vector<Selectable*> _candidates; // reused, so a move does not allocate once grown
    Vec2 _screen{1920.0f, 1080.0f};
    bool _followUp = false; // the focus worked a button: it may follow to the next screen
    bool _suspended = false;
    bool _skipOne = false;
};
} // namespace gm::ui
