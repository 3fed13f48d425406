/*
 * Turns the text of an input script into events in frame order and plays them into Input as their
 * frames come round. Load opens a file and hands it to Parse, which passes lines to ParseLine; the
 * first bad line ends the parse with a reason, and no partial script is returned. Poll then walks
 * the sorted events with a cursor that never moves back, so frames must be polled in rising order.
 * Positions stay fractions until Poll, which scales them by the screen size of that moment.
 */
#include "platform/input/InputScript.h"

#include "platform/format/FloatChars.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace gm
{
namespace
{

// The number must fill the whole word: "12x" stops short of the end, and a sign or a value too
// large for 64 bits fails in from_chars.
bool ParseNumber(const std::string& word, uint64_t& out)
{
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

bool ParseInt(const std::string& word, int& out)
{
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

bool ParseFraction(const std::string& word, double& out)
{
    const auto [end, ec] = ParseDouble(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out) && out >= 0.0 &&
           out <= 1.0;
}

bool ParsePoint(const std::string& x, const std::string& y, InputScript::Event& e)
{
    if (!ParseFraction(x, e.atX) || !ParseFraction(y, e.atY))
        return false;
    // The float pair is a rounded copy for readers of the event; OnScreen works from atX and atY.
    e.at = Vec2(static_cast<float>(e.atX), static_cast<float>(e.atY));
    return true;
}

// In double, so that a fraction written from a pixel position gives that position back.
Vec2 OnScreen(const InputScript::Event& e, const Input& input)
{
    // A fraction of 0.25 on a screen 1280 wide gives 320.
    return Vec2(static_cast<float>(e.atX * input.ScreenWidth()),
                static_cast<float>(e.atY * input.ScreenHeight()));
}

// The event of one line, or a reason it is not one.
std::optional<InputScript::Event> ParseLine(const std::string& line, std::string& why)
{
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;)
        w.push_back(word);
    InputScript::Event e;
    // The word count is tested first, so w[0] here and w[1] below exist.
    if (w.size() < 2 || !ParseNumber(w[0], e.frame))
    {
        why = "expected FRAME EVENT ARGS, with FRAME a whole number";
        return std::nullopt;
    }
    const std::string& verb = w[1];
    if (verb == "down" || verb == "up")
    {
        e.kind = verb == "down" ? InputScript::Kind::Down : InputScript::Kind::Up;
        const auto& buttons = InputScript::ButtonNames();
        // A wrong number of words ends up at end() just as an unknown name does, so one message
        // answers both.
        const auto name = w.size() == 3 ? std::find(buttons.begin(), buttons.end(), w[2]) : buttons.end();
        if (name == buttons.end())
        {
            why = "\"" + verb + "\" takes one button name: Pause, MainAction, Left, Right, Up, Down, AimUp, "
                  "AimDown, UiUp, UiDown, UiLeft, UiRight, UiSubmit or UiCancel";
            return std::nullopt;
        }
        // Takes the view from the static table, not from w[2], whose text is gone once this
        // function returns.
        e.button = *name;
        return e;
    }
    if (verb == "touch-down" || verb == "touch-move")
    {
        e.kind = verb == "touch-down" ? InputScript::Kind::TouchDown : InputScript::Kind::TouchMove;
        // The tests run left to right, so w[2] to w[4] are read only when there are exactly five
        // words.
        if (w.size() != 5 || !ParseInt(w[2], e.id) || !ParsePoint(w[3], w[4], e))
        {
            why = "\"" + verb + "\" takes ID X Y, with X and Y fractions of the screen from 0 to 1";
            return std::nullopt;
        }
        return e;
    }
    if (verb == "touch-up")
    {
        e.kind = InputScript::Kind::TouchUp;
        if (w.size() != 3 || !ParseInt(w[2], e.id))
        {
            why = "\"touch-up\" takes one touch ID";
            return std::nullopt;
        }
        return e;
    }
    if (verb == "mouse-move")
    {
        e.kind = InputScript::Kind::MouseMove;
        if (w.size() != 4 || !ParsePoint(w[2], w[3], e))
        {
            why = "\"mouse-move\" takes X Y, fractions of the screen from 0 to 1";
            return std::nullopt;
        }
        return e;
    }
    if (verb == "mouse-down" || verb == "mouse-up")
    {
        e.kind = verb == "mouse-down" ? InputScript::Kind::MouseDown : InputScript::Kind::MouseUp;
        // The range is checked here because Poll hands the id to PressMouse and ReleaseMouse as it
        // is.
        if (w.size() != 3 || !ParseInt(w[2], e.id) || e.id < 0 || e.id >= Input::kMouseButtons)
        {
            why = "\"" + verb + "\" takes one mouse button: 0, 1 or 2";
            return std::nullopt;
        }
        return e;
    }
    if (verb == "mouse-wheel")
    {
        e.kind = InputScript::Kind::MouseWheel;
        if (w.size() != 3 || !ParseInt(w[2], e.id) || e.id == 0)
        {
            why = "\"mouse-wheel\" takes the notches turned, a whole number other than 0";
            return std::nullopt;
        }
        return e;
    }
    why = "unknown event \"" + verb +
          "\" (down, up, touch-down, touch-move, touch-up, mouse-move, mouse-down, mouse-up, mouse-wheel)";
    return std::nullopt;
}
} // namespace

const std::vector<std::string_view>& InputScript::ButtonNames()
{
    // Events keep views into these literals, so the names must stay static text. The error message
    // in ParseLine spells out the same list by hand and has to change with it.
    static const std::vector<std::string_view> names = {"Pause",  "MainAction", "Left",   "Right",    "Up",
                                                        "Down",   "AimUp",      "AimDown", "UiUp",    "UiDown",
                                                        "UiLeft", "UiRight",    "UiSubmit", "UiCancel"};
    return names;
}

std::optional<InputScript> InputScript::Parse(std::istream& in, std::string& error)
{
    InputScript script;
    int number = 0;
    for (std::string line; std::getline(in, line);)
    {
        // Counts blank and comment lines too, so the number in an error matches the line in the
        // file.
        ++number;
        // With \r among the blanks, an empty line of a file with Windows line endings is still
        // skipped.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::string why;
        auto event = ParseLine(line, why);
        if (!event)
        {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        script._events.push_back(*event);
    }
    // Stable, because events of one frame must keep their written order: "5 down Left" before "5
    // up Left" is a press, then a release.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error)
{
    std::ifstream file(path);
    if (!file)
    {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto script = Parse(file, error);
    if (!script)
        error = path + ", " + error;
    return script;
}

void InputScript::Poll(Input& input, uint64_t frame)
{
    // Events of frames already gone by are dropped, not applied late: if the first poll is for
    // frame 10, an event of frame 3 never plays.
    while (_next < _events.size() && _events[_next].frame < frame)
        ++_next;
    std::vector<Touch>& touches = input.MutableTouches();
    // The cursor ends past the frame's last event, so polling the same frame again adds nothing.
    for (; _next < _events.size() && _events[_next].frame == frame; ++_next)
    {
        const Event& e = _events[_next];
        // Looked up anew for every event, since a touch-down may grow the vector and invalidate
        // iterators, and a later event of the same frame must find the touch it added. For buttons
        // and the mouse the result goes unused.
        auto touch =
            std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.id; });
        switch (e.kind)
        {
        case Kind::Down:
            input.PressButton(e.button);
            break;
        case Kind::Up:
            input.ReleaseButton(e.button);
            break;
        case Kind::TouchDown:
            // A touch-down for an id still in the list is ignored, so the script never adds a
            // second touch with that id.
            if (touch == touches.end())
                touches.push_back(Touch{e.id, OnScreen(e, input), Vec2(0.0f), TouchPhase::Began});
            break;
        case Kind::TouchMove:
            if (touch != touches.end())
            {
                const Vec2 to = OnScreen(e, input);
                // Added up, not assigned, so several moves in one frame all count: 100 to 110 to
                // 125 adds 25.
                touch->deltaPosition += to - touch->position;
                touch->position = to;
                // A touch that begins and moves in one frame stays Began, or the game would miss
                // its start; its position and delta are updated all the same.
                if (touch->phase != TouchPhase::Began)
                    touch->phase = TouchPhase::Moved;
            }
            break;
        case Kind::TouchUp:
            if (touch != touches.end())
                touch->phase = TouchPhase::Ended;
            break;
        case Kind::MouseMove:
            input.SetMousePosition(OnScreen(e, input));
            break;
        case Kind::MouseDown:
            input.PressMouse(e.id);
            break;
        case Kind::MouseUp:
            input.ReleaseMouse(e.id);
            break;
        case Kind::MouseWheel:
            input.TurnMouseWheel(e.id);
            break;
        }
    }
}
} // namespace gm
