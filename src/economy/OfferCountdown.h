#pragma once

#include <string>

namespace gm
{
namespace ui
{
class Image;
class Text;
} // namespace ui

// The countdown of the screens that offer something before the run goes on (the boost panel,
// the revive screen): seconds left, a radial fill of the share left, and a cancel that takes a
// second off (or ends it on the next frame). Formats into a kept buffer, so ticking it every
// frame does not allocate.
class OfferCountdown
{
public:
    void Reset(float seconds);
    // Counts `deltaTime` off unless paused. True when the countdown has run out.
    bool Tick(float deltaTime);
    // "0" once below zero, else the seconds with one decimal ("4.3"); the fill is the share left.
    void Show(ui::Text* text, ui::Image* fill);
    // Above 1 s: one second less; else 0.01 s, so the next frame ends it.
    void Cancel();

    void SetPaused(bool paused) { _timePaused = paused; }
    bool Paused() const { return _timePaused; }
    bool Expired() const { return _timer <= 0.0f; }
    // Run out, or cut to its last frame by a cancel: the offer is over.
    bool Ending() const { return Expired() || _cutToEnd; }
    float Timer() const { return _timer; }
    float TimeTotal() const { return _timeTotal; }

private:
    float _timer = 0.0f;
    float _timeTotal = 0.0f;
    bool _timePaused = false;
    bool _cutToEnd = false;
    std::string _text;
};
} // namespace gm
