/*
 * Writes what an Input went through as lines of script text, one event per line. Each poll lets
 * the inner source act first, then compares buttons, mouse and touches with what was remembered
 * from the poll before and writes only the differences. Positions are stored as fractions of the
 * screen, so they do not depend on its size. The remembered state must be updated after each
 * comparison, or the same change would be written again.
 */
#include "platform/input/InputRecorder.h"

#include "platform/format/FloatChars.h"
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>

namespace gm
{
namespace
{
// The presses and releases that take a button from held `before` to the state `after` with
// the edges `down` and `up`: a press and a release in one frame keep both edges.
template <typename Emit> void Edges(bool before, bool after, bool down, bool up, Emit emit)
{
    // Flags cannot tell how often a button changed, so the shortest sequence that fits is written.
    // Up before and after with both edges gives down, up; if it ends held, down, up, down.
    if (!before)
    {
        if (down)
            emit(true);
        if (down && up)
        {
            emit(false);
            if (after)
                emit(true);
        }
    }
    else if (up)
    {
        // A held button must be let go before it can go down again. Held before, not held after
        // and both edges set gives up, down, up.
        emit(false);
        if (down)
        {
            emit(true);
            if (!after)
                emit(false);
        }
    }
}

bool Gone(const Touch& t)
{
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}
} // namespace

InputRecorder::InputRecorder(std::ostream& out, IInputBackend* inner)
    : _out(out), _inner(inner), _held(InputScript::ButtonNames().size(), false)
{
    _touches.reserve(16);
}

void InputRecorder::Poll(Input& input, uint64_t frame)
{
    // The inner source has to act first, so that its events are recorded under this same frame
    // number. With no inner source, what the Input already holds is recorded.
    if (_inner)
        _inner->Poll(input, frame);
    // Counts polls, whatever frame numbers are passed in.
    ++_frames;
    _wrote = false;
    Buttons(input, frame);
    Mouse(input, frame);
    Touches(input, frame);
    // Flushed only after a frame that wrote something: quiet frames cost no write, and a run that
    // stops suddenly keeps the events up to then.
    if (_wrote)
        _out.flush();
}

// Starts a line with the frame and the verb. Words and fractions each add their own leading space
// and End closes it, giving "120 down MainAction".
void InputRecorder::Line(uint64_t frame, const char* verb)
{
    _out << frame << ' ' << verb;
    _wrote = true;
}

void InputRecorder::Word(std::string_view text)
{
    _out << ' ' << text;
}

void InputRecorder::Word(int value)
{
    _out << ' ' << value;
}

void InputRecorder::Fraction(float pixels, int screen)
{
    // Shortest text that reads back as the same double; InputScript multiplies in double, so
    // the pixel comes back exactly. Positions off the screen are kept on its edge.
    const double f = std::clamp(static_cast<double>(pixels) / static_cast<double>(screen), 0.0, 1.0);
    char text[32];
    const auto [end, ec] = ShortestChars(text, text + sizeof text, f);
    _out << ' ';
    _out.write(text, ec == std::errc() ? end - text : 0);
}

void InputRecorder::End()
{
    _out << '\n';
}

void InputRecorder::Buttons(const Input& input, uint64_t frame)
{
    const auto& names = InputScript::ButtonNames();
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // Only the buttons InputScript names are recorded. `_held` runs parallel to that list, so
        // its order must not change while recording.
        const std::string_view name = names[i];
        const bool after = input.GetButton(name);
        Edges(_held[i], after, input.GetButtonDown(name), input.GetButtonUp(name),
              [&](bool press)
              {
                  Line(frame, press ? "down" : "up");
                  Word(name);
                  End();
              });
        _held[i] = after;
    }
}

void InputRecorder::Mouse(const Input& input, uint64_t frame)
{
    const Vec2 at = input.MousePosition();
    // Compared in raw pixels, so movement beyond the edge still writes lines, all with the same
    // clamped fraction.
    if (at != _mouse)
    {
        Line(frame, "mouse-move");
        // On a 1920 by 1080 screen, the point (960, 270) is written as 0.5 0.25.
        Fraction(at.x, input.ScreenWidth());
        Fraction(at.y, input.ScreenHeight());
        End();
        _mouse = at;
    }
    for (int b = 0; b < Input::kMouseButtons; ++b)
    {
        auto& held = _mouseHeld[static_cast<std::size_t>(b)];
        const bool after = input.GetMouseButton(b);
        Edges(held, after, input.GetMouseButtonDown(b), input.GetMouseButtonUp(b),
              [&](bool press)
              {
                  Line(frame, press ? "mouse-down" : "mouse-up");
                  Word(b);
                  End();
              });
        held = after;
    }
    // BeginFrame sets the wheel back to zero, so the value is already this frame's turn and needs
    // nothing remembered.
    if (input.MouseWheel() != 0)
    {
        Line(frame, "mouse-wheel");
        Word(input.MouseWheel());
        End();
    }
}

void InputRecorder::Touches(const Input& input, uint64_t frame)
{
    auto move = [&](const Touch& t, Vec2 to)
    {
        Line(frame, "touch-move");
        Word(t.fingerId);
        Fraction(to.x, input.ScreenWidth());
        Fraction(to.y, input.ScreenHeight());
        End();
    };
    for (const Touch& t : input.Touches())
    {
        // A finger that had ended last frame does not count as known, so a reused id starts a new
        // touch.
        const auto before =
            std::find_if(_touches.begin(), _touches.end(),
                         [&](const Touch& p) { return p.fingerId == t.fingerId && !Gone(p); });
        if (before == _touches.end())
        {
            // A touch that also moved in its first frame starts where its movement began.
            const Vec2 start = t.position - t.deltaPosition;
            Line(frame, "touch-down");
            Word(t.fingerId);
            Fraction(start.x, input.ScreenWidth());
            Fraction(start.y, input.ScreenHeight());
            End();
            // A new touch at x 300 with a delta of 20 is written as down at 280 and then a move to
            // 300.
            if (t.position != start)
                move(t, t.position);
        }
        else if (t.position != before->position)
            move(t, t.position);
        // Comes after the down and the move, so a touch that begins and ends in one frame still
        // gives a complete pair, and the last position is kept.
        if (Gone(t))
        {
            Line(frame, "touch-up");
            Word(t.fingerId);
            End();
        }
    }
    // A touch dropped without ending (not something a source should do) ends here too.
    for (const Touch& p : _touches)
        if (!Gone(p) && std::none_of(input.Touches().begin(), input.Touches().end(),
                                     [&](const Touch& t) { return t.fingerId == p.fingerId; }))
        {
            Line(frame, "touch-up");
            Word(p.fingerId);
            End();
        }
    // Ended touches are copied too; Gone filters them out next time, so they get no second
    // touch-up.
    _touches.assign(input.Touches().begin(), input.Touches().end());
}
} // namespace gm
