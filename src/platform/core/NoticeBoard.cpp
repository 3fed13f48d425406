/*
 * Holds a single pending notice: Post overwrites it and Take hands it out once.
 */
#include "platform/core/NoticeBoard.h"

namespace gm
{
void NoticeBoard::Post(std::string_view text, float seconds)
{
    _text.assign(text);
    _seconds = seconds;
    _waiting = true;
}

bool NoticeBoard::Take(std::string& text, float& seconds)
{
    // Leaves both outputs untouched.
    if (!_waiting)
        return false;
    text.assign(_text);
    seconds = _seconds;
    _waiting = false;
    return true;
}
} // namespace gm
