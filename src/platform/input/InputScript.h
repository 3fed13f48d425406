#pragma once

#include "platform/input/Input.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace gm
{
// Input replayed from a script, one event a line: `FRAME EVENT ARGS`.
//   FRAME down NAME | FRAME up NAME            a named button ("Left", "Pause", "MainAction",
//                                              "Right", "Up", "Down", the aim keys "AimUp",
//                                              "AimDown", the menus' "UiUp", "UiDown", "UiLeft",
//                                              "UiRight", "UiSubmit", "UiCancel")
//   FRAME touch-down ID X Y | FRAME touch-move ID X Y | FRAME touch-up ID
//   FRAME mouse-move X Y | FRAME mouse-down BUTTON | FRAME mouse-up BUTTON   (BUTTON 0, 1 or 2)
//   FRAME mouse-wheel NOTCHES                  (positive away from the player)
// X and Y are fractions of the screen, (0, 0) at the bottom left, so a script plays the same
// at any window size. Blank lines and lines starting with # are skipped. Events of a frame
// apply in the order written; lines need not be in frame order.
class InputScript final : public IInputBackend
{
public:
    enum class Kind
    {
        Down,
        Up,
        TouchDown,
        TouchMove,
        TouchUp,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel
    };
    struct Event
    {
        uint64_t frame = 0;
        Kind kind = Kind::Down;
        std::string_view button; // one of the named buttons (static text)
        int id = 0;              // the touch, the mouse button, or the wheel's notches
        Vec2 at{0.0f};           // fractions of the screen
        // The same fractions as written: a recorded position lands on the pixel it came from.
        double atX = 0.0, atY = 0.0;
    };

    // The button names a script may use, which are the buttons the game reads.
    static const std::vector<std::string_view>& ButtonNames();

    // The whole script, or nothing with `error` naming the first bad line ("line 3: ...").
    static std::optional<InputScript> Parse(std::istream& in, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    void Poll(Input& input, uint64_t frame) override;
    const std::vector<Event>& Events() const { return _events; }

private:
    std::vector<Event> _events; // by frame, then line
    std::size_t _next = 0;
};
} // namespace gm
