/*
 * Hands queued answers back on the next Update, gives status values their fixed text and checks
 * slot names. Later, from the header, fills the queue that Update empties; the other functions
 * keep no state.
 */
#include "platform/services/GameServicesBase.h"

namespace gm
{
void GameServicesBase::Update(float)
{
    if (_queued.empty())
        return;
    std::vector<std::function<void()>> due;
    // The queue is emptied before the first call, so an answer that calls Later adds to a fresh
    // list: it neither disturbs this loop nor runs before the next Update.
    due.swap(_queued);
    for (auto& answer : due)
        answer();
}

std::string_view SignInStatusName(SignInStatus status)
{
    switch (status)
    {
    case SignInStatus::Success:
        return "Success";
    case SignInStatus::Canceled:
        return "Canceled";
    case SignInStatus::UiSignInRequired:
        return "UiSignInRequired";
    case SignInStatus::InternalError:
        return "InternalError";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "InternalError";
}

std::string_view SavedGameRequestStatusName(SavedGameRequestStatus status)
{
    switch (status)
    {
    case SavedGameRequestStatus::Success:
        return "Success";
    case SavedGameRequestStatus::TimeoutError:
        return "TimeoutError";
    case SavedGameRequestStatus::InternalError:
        return "InternalError";
    case SavedGameRequestStatus::AuthenticationError:
        return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
        return "BadInputError";
    }
    return "InternalError";
}

std::string_view SelectUIStatusName(SelectUIStatus status)
{
    switch (status)
    {
    case SelectUIStatus::SavedGameSelected:
        return "SavedGameSelected";
    case SelectUIStatus::UserClosedUI:
        return "UserClosedUI";
    case SelectUIStatus::InternalError:
        return "InternalError";
    case SelectUIStatus::TimeoutError:
        return "TimeoutError";
    case SelectUIStatus::AuthenticationError:
        return "AuthenticationError";
    case SelectUIStatus::BadInputError:
        return "BadInputError";
    }
    return "InternalError";
}

bool IsValidSlotName(std::string_view name)
{
    // The empty test must stay first: front() and back() are undefined on an empty view.
    if (name.empty() || name.size() > 64 || name.front() == '.' || name.back() == '.' || name.back() == ' ')
        return false;
    // The character test below would let "a..b" through, since it looks at one character at a
    // time.
    if (name.find("..") != std::string_view::npos)
        return false;
    for (char c : name)
    {
        // Plain ASCII ranges do not depend on the locale; '/', '\\', ':' and the bytes of
        // non-ASCII UTF-8 letters all fail here.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == ' ' || c == '.' || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}
} // namespace gm
