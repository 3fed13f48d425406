/*
 * Runs a pausable countdown: Reset starts it, Tick takes time off, Show draws it and Cancel
 * shortens it.
 */
#include "economy/OfferCountdown.h"

#include "platform/format/NetFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gm
{
void OfferCountdown::Reset(float seconds)
{
    _timer = seconds;
    _timeTotal = seconds;
    _timePaused = false;
    _cutToEnd = false;
}

bool OfferCountdown::Tick(float deltaTime)
{
    if (!_timePaused)
        _timer -= deltaTime;
    return Expired();
}

void OfferCountdown::Show(ui::Text* text, ui::Image* fill)
{
    if (fill)
        fill->FillAmount = _timeTotal != 0.0f ? _timer / _timeTotal : 0.0f;
    if (text)
    {
        if (_timer < 0.0f)
        {
            // Cleared and appended: g++ 12 sees a false overlap in assigning a literal here.
            _text.clear();
            _text.append("0");
        }
        else
            NetFormat::FormatTo(_text, "{0:N1}", _timer);
        if (text->GetText() != _text)
            text->SetText(_text);
    }
}

void OfferCountdown::Cancel()
{
    // Decided before the timer changes: 4.3 becomes 3.3 and goes on, 1.5 becomes 0.5 and also goes
    // on, while 0.6 becomes 0.01 and makes Ending() true at once, even when paused.
    _cutToEnd = _timer <= 1.0f;
    _timer = _timer > 1.0f ? _timer - 1.0f : 0.01f;
}
} // namespace gm
