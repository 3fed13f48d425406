#pragma once

#include <string>
#include <string_view>

namespace gm
{
// Short lines the game wants the player to read ("Progress cannot be saved: ..."): posted on
// the main thread by anyone, shown on top of the frame by whatever draws it. A run that draws
// nothing (headless) leaves them unread; the log says the same things.
// One notice waits at a time: a newer one replaces one not yet shown.
class NoticeBoard
{
public:
    static constexpr float kDefaultSeconds = 5.0f;

    void Post(std::string_view text, float seconds = kDefaultSeconds);
    // The notice waiting to be shown, if any; it is then no longer waiting. `text` keeps its
    // buffer between calls, so taking allocates nothing once it is large enough.
    bool Take(std::string& text, float& seconds);
    bool HasWaiting() const { return _waiting; }

private:
    std::string _text;
    float _seconds = 0.0f;
    bool _waiting = false;
};
} // namespace gm
