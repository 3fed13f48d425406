/*
 * Holds one message and a countdown, and draws it over a dark panel sized to the text. Show
 * replaces any message still up and restarts the time.
 */
#include "platform/render/ScreenNotice.h"

#include "platform/render/IRenderer.h"

#include <algorithm>

namespace gm
{
void ScreenNotice::Show(std::string_view text, float seconds)
{
    _text.assign(text);
    _secondsLeft = seconds;
}

void ScreenNotice::Draw(IRenderer& renderer, const Rect& view, float unscaledDelta)
{
    if (!Visible())
        return;
    // Small beside the HUD, and never unreadably so on a small window.
    const float size = std::max(14.0f, view.height / 40.0f);
    const TextStyle style{size, false, Color::White()};
    const FontMetrics m = renderer.GetFontMetrics(size, false);
    const float pad = size * 0.5f;
    // The panel is kept within the view less a pad on each side; longer text is not shortened.
    const Rect panel{view.x + pad, view.YMax() - pad - m.lineHeight - pad,
                     std::min(renderer.MeasureText(_text, style) + 2.0f * pad, view.width - 2.0f * pad),
                     m.lineHeight + pad};
    renderer.SetClip(&view);
    renderer.FillRect(panel, Color(0.0f, 0.0f, 0.0f, 0.6f));
    renderer.DrawText({panel.x + pad, panel.YMax() - pad * 0.5f - m.ascent}, _text, style);
    // Subtracted after drawing, so even a very long frame shows the notice once.
    _secondsLeft -= unscaledDelta;
}
} // namespace gm
