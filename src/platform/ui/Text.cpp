/*
 * Breaks a label's text into runs, places their words as pieces on lines, and draws those through
 * the renderer. Draw is the entry: when an input of the layout has changed it calls FitScale,
 * which runs Layout at one or more sizes and leaves the chosen result in _runs, _pieces and
 * _lines. DrawPass and LinesBounds then read these buffers, so they must match _drawScale. Y grows
 * upwards: lines are stacked from BlockTop down.
 */
#include "platform/ui/Text.h"

#include "platform/files/PlayerSettings.h"
#include "platform/render/IRenderer.h"
#include "platform/ui/TextFitGroup.h"
#include "platform/ui/UiDrawContext.h"

#include <algorithm>

namespace gm::ui
{
void Text::SetText(std::string_view text)
{
    if (text == _text)
        return;
    _text.assign(text);
    // Only marks the layout stale; the work waits for Draw, which has the renderer needed to
    // measure.
    _dirty = true;
}

void Text::Layout(IRenderer& renderer, float scale, float maxWidth)
{
    // White leaves a run's colour to be multiplied by the label's own tint in DrawPass, so
    // recolouring the label needs no new layout.
    const TextRun base{{}, gm::Color::White(), Bold, FontSize};
    if (RichText)
        ParseRichText(_text, base, _runs);
    else
        PlainText(_text, base, _runs);

    _pieces.clear();
    _lines.clear();
    _lines.emplace_back();
    float penX = 0.0f;
    bool wrapped = false; // spaces where a line was broken are dropped
    auto metricsFor = [&](const TextRun& r) { return renderer.GetFontMetrics(r.size * scale, r.bold); };
    auto grow = [&](Line& line, const TextRun& r)
    {
        const FontMetrics m = metricsFor(r);
        line.ascent = std::max(line.ascent, m.ascent);
        line.height = std::max(line.height, m.lineHeight * LineSpacing);
    };
    // Closes the last line and opens the next. Closing can shorten _pieces, which works only
    // because the last line's pieces are at its tail.
    auto newLine = [&]
    {
        Line& done = _lines.back();
        // Spaces at the end of a line take no room.
        while (done.pieceCount > 0)
        {
            const Piece& last = _pieces[done.firstPiece + done.pieceCount - 1];
            const std::string& t = _runs[last.run].text;
            // The search may run past the piece: finding nothing but spaces up to the piece's end
            // marks it as blank, to be removed.
            if (t.find_first_not_of(' ', last.begin) < last.begin + last.length)
                break;
            --done.pieceCount;
            _pieces.pop_back();
        }
        done.width = 0.0f;
        for (uint32_t i = 0; i < done.pieceCount; ++i)
        {
            const Piece& p = _pieces[done.firstPiece + i];
            done.width = std::max(done.width, p.x + p.width);
        }
        Line next;
        next.firstPiece = static_cast<uint32_t>(_pieces.size());
        _lines.push_back(next);
        penX = 0.0f;
    };

    for (uint32_t r = 0; r < _runs.size(); ++r)
    {
        const TextRun& run = _runs[r];
        const TextStyle style{run.size * scale, run.bold, run.color};
        grow(_lines.back(), run);
        const std::string& t = run.text;
        std::size_t i = 0;
        while (i < t.size())
        {
            if (t[i] == '\n')
            {
                newLine();
                grow(_lines.back(), run);
                ++i;
                continue;
            }
            // A token is a word or a stretch of spaces.
            const bool space = t[i] == ' ';
            std::size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space)
                ++j;
            const std::string_view token(t.data() + i, j - i);
            const float w = renderer.MeasureText(token, style);
            // With maxWidth 100 and the pen at 80, a word 30 wide moves down, as 110 > 100. The
            // penX > 0 test keeps an overlong word from leaving an empty line before it.
            if (!space && WrapWords && penX > 0.0f && penX + w > maxWidth)
            {
                newLine();
                grow(_lines.back(), run);
            }
            else if (space && WrapWords && penX > 0.0f && penX + w > maxWidth)
            {
                newLine();
                grow(_lines.back(), run);
                // A space that does not fit breaks the line but is not stored; the flag holds
                // until the next word, which then starts at the left edge.
                wrapped = true;
            }
            if (!(space && wrapped))
            {
                wrapped = false;
                _pieces.push_back({r, static_cast<uint32_t>(i), static_cast<uint32_t>(j - i), penX, w});
                ++_lines.back().pieceCount;
                penX += w;
            }
            i = j;
        }
    }
    // Closing the last line trims and measures it; the empty line this opens is then removed.
    newLine();
    _lines.pop_back();
    _blockHeight = 0.0f;
    for (Line& line : _lines)
    {
        if (line.height <= 0.0f)
        {
            const FontMetrics m = renderer.GetFontMetrics(FontSize * scale, Bold);
            line.ascent = m.ascent;
            line.height = m.lineHeight * LineSpacing;
        }
        _blockHeight += line.height;
    }
}

float Text::BlockTop(const Rect& rect) const
{
    // Alignment lists three columns per row, so MiddleRight, 5, gives row 5 / 3 = 1 here and
    // column 5 % 3 = 2 in LineLeft.
    const int row = static_cast<int>(Align) / 3;
    if (row == 1)
        return rect.Center().y + _blockHeight * 0.5f;
    if (row == 2)
        return rect.y + _blockHeight;
    return rect.YMax();
}

float Text::LineLeft(const Rect& rect, const Line& line) const
{
    const int column = static_cast<int>(Align) % 3;
    if (column == 1)
        return rect.x + (rect.width - line.width) * 0.5f;
    if (column == 2)
        return rect.XMax() - line.width;
    return rect.x;
}

Rect Text::LinesBounds(const Rect& rect) const
{
    const float top = BlockTop(rect);
    float left = rect.XMax(), right = rect.x;
    for (const Line& line : _lines)
    {
        if (line.pieceCount == 0)
            continue;
        const float x = LineLeft(rect, line);
        left = std::min(left, x);
        right = std::max(right, x + line.width);
    }
    if (right < left)
        return Rect{};
    return Rect{left, top - _blockHeight, right - left, _blockHeight};
}

// One pass over the stored pieces. With `only` given, as for the shadow, that colour replaces each
// run's but still fades with the tint: 0.6 * 0.5 = 0.3 alpha.
void Text::DrawPass(IRenderer& renderer, const Rect& rect, float scale, Vec2 offset, const gm::Color* only,
                    float alpha)
{
    float top = BlockTop(rect);
    const gm::Color tint = DrawColor(alpha);
    for (const Line& line : _lines)
    {
        const float baseline = top - line.ascent;
        const float x = LineLeft(rect, line);
        for (uint32_t i = 0; i < line.pieceCount; ++i)
        {
            const Piece& p = _pieces[line.firstPiece + i];
            const TextRun& run = _runs[p.run];
            gm::Color c = only ? gm::Color(only->r, only->g, only->b, only->a * tint.a) : run.color * tint;
            const TextStyle style{run.size * scale, run.bold, c};
            renderer.DrawText({x + p.x + offset.x, baseline + offset.y},
                              std::string_view(run.text.data() + p.begin, p.length), style);
        }
        top -= line.height;
    }
}

float Text::FitScale(IRenderer& renderer, float base, float wanted, const Rect& rect)
{
    auto widest = [this]
    {
        float w = 0.0f;
        for (const Line& line : _lines)
            w = std::max(w, line.width);
        return w;
    };
    // The base layout is made first, as its line count, height and width set the limits for the
    // bigger sizes.
    Layout(renderer, base, rect.width);
    if (wanted <= base)
        return base;
    // A bigger size is taken only while the label still fits where it did at 100 %: no more
    // lines, no taller, no wider than its rectangle (or than it already was). The largest of
    // four even steps up to the wanted size that fits, so labels side by side that nearly fit
    // grow nearly alike instead of some staying at 100 %.
    const std::size_t lines = _lines.size();
    const float height = std::max(rect.height, _blockHeight);
    const float width = std::max(rect.width, widest());
    constexpr int kSteps = 4;
    for (int k = kSteps; k > 0; --k)
    {
        // With base 1 and wanted 1.4 the tries are 1.4, 1.3, 1.2 and 1.1; the first that fits
        // returns with its layout still in the buffers.
        const float s = base + (wanted - base) * static_cast<float>(k) / static_cast<float>(kSteps);
        Layout(renderer, s, rect.width);
        if (_lines.size() <= lines && _blockHeight <= height && widest() <= width)
            return s;
    }
    // The last try overwrote the buffers, so the base layout has to be rebuilt.
    Layout(renderer, base, rect.width);
    return base;
}

void Text::Draw(const UiDrawContext& ctx, const Rect& rect, float alpha)
{
    if (_text.empty())
    {
        _drawnBounds = Rect{};
        return;
    }
    const float width = rect.width;
    // The player's text size grows every label as far as its rectangle allows.
    const float wanted = ctx.scale * PlayerSettings::Current().TextScale();
    // Settings that shape the layout are compared here and stored below; a new one must be added
    // to both lists. Align and the colours are absent because they are applied while drawing.
    if (_dirty || _laidScale != wanted || _laidWidth != width || _laidHeight != rect.height ||
        _laidSize != FontSize || _laidBold != Bold || _laidRich != RichText || _laidWrap != WrapWords ||
        _laidSpacing != LineSpacing)
    {
        _drawScale = _fitScale = FitScale(ctx.renderer, ctx.scale, wanted, rect);
        _dirty = false;
        _laidScale = wanted;
        _laidWidth = width;
        _laidHeight = rect.height;
        _laidSize = FontSize;
        _laidBold = Bold;
        _laidRich = RichText;
        _laidWrap = WrapWords;
        _laidSpacing = LineSpacing;
    }
    // A table's rows take the size they all fit at (laid out again only when it moves).
    if (TextFitGroup* group = FitGroup.Get())
        if (const float agreed = std::max(ctx.scale, group->Agree(wanted, _fitScale)); agreed != _drawScale)
        {
            // _fitScale keeps the label's own fit, so what the group is told stays the same even
            // while the label draws smaller.
            Layout(ctx.renderer, agreed, width);
            _drawScale = agreed;
        }
    // Set before the transparency test, so a label faded to nothing still reports its bounds.
    _drawnBounds = LinesBounds(rect);
    _drawnTextScale = ctx.scale > 0.0f ? _drawScale / ctx.scale : 0.0f;
    if (DrawColor(alpha).a <= 0.0f)
        return;
    const float scale = _drawScale;
    if (ShadowOffset.x != 0.0f || ShadowOffset.y != 0.0f)
        DrawPass(ctx.renderer, rect, scale, ShadowOffset * scale, &ShadowColor, alpha);
    DrawPass(ctx.renderer, rect, scale, {0.0f, 0.0f}, nullptr, alpha);
}
} // namespace gm::ui
