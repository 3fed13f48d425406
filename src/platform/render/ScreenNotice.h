#pragma once

#include <string>
#include <string_view>

namespace gm
{
class IRenderer;
struct Rect;

// One short line on top of the frame for a moment ("Screenshot saved: ..."). Counted in
// unscaled time, so it shows and goes away while the game is paused too.
class ScreenNotice
{
public:
    void Show(std::string_view text, float seconds = 1.0f);
    bool Visible() const { return _secondsLeft > 0.0f; }
    const std::string& Text() const { return _text; }

    // Draws the line at the top left of `view` while it lasts, then counts the frame off.
    void Draw(IRenderer& renderer, const Rect& view, float unscaledDelta);

private:
    std::string _text;
    float _secondsLeft = 0.0f;
};
} // namespace gm
