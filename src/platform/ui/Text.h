#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextFitGroup.h"

#include <string>
#include <string_view>
#include <vector>

namespace gm
{
class IRenderer;
}

namespace gm::ui
{
// A label: DejaVu Sans at FontSize canvas units (times the player's text scale as far as the
// rectangle has room for it), in its rectangle by Alignment, wrapped at word ends when WrapWords
// is set (a word longer than the line overflows it), with the rich-text subset of ParseRichText
// when RichText is set. The layout is kept until the text, the size or the scale changes, so a
// label that is set every frame to the same value costs nothing and one that changes does not
// allocate once its buffers have grown.
class Text : public Graphic
{
public:
    enum class Alignment
    {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    float FontSize = 36.0f;
    bool Bold = false;
    Alignment Align = Alignment::MiddleCenter;
    bool RichText = true;
    bool WrapWords = true;
    float LineSpacing = 1.0f;
    // A drop shadow (offset in canvas units; none while zero) helps text over busy scenery.
    Vec2 ShadowOffset{0.0f};
    gm::Color ShadowColor = gm::Color(0.0f, 0.0f, 0.0f, 0.6f);
    // The table this label grows with, if any: it then draws at the group's agreed size.
    Handle<TextFitGroup> FitGroup;

    void SetText(std::string_view text);
    const std::string& GetText() const { return _text; }

    void Draw(const UiDrawContext& context, const Rect& rect, float alpha) override;

    // Where the last draw put the lines (target pixels, empty before the first draw or with no
    // text), and the size it drew them at as a share of FontSize in canvas units: what layout
    // checks measure, so they see the sizes the player sees.
    const Rect& DrawnBounds() const { return _drawnBounds; }
    float DrawnTextScale() const { return _drawnTextScale; }

private:
    struct Piece
    {
        uint32_t run, begin, length;
        float x, width;
    };
    struct Line
    {
        uint32_t firstPiece = 0, pieceCount = 0;
        float width = 0.0f, ascent = 0.0f, height = 0.0f;
    };
    void Layout(IRenderer& renderer, float scale, float maxWidth);
    // Lays out at the largest step between `base` and `wanted` that still fits as `base` did.
    float FitScale(IRenderer& renderer, float base, float wanted, const Rect& rect);
    // Where the block of lines starts (its top) and where a line starts, by the alignment.
    float BlockTop(const Rect& rect) const;
    float LineLeft(const Rect& rect, const Line& line) const;
    Rect LinesBounds(const Rect& rect) const;
    void DrawPass(IRenderer& renderer, const Rect& rect, float scale, Vec2 offset, const gm::Color* only,
                  float alpha);

    std::string _text;
    std::vector<TextRun> _runs;
    std::vector<Piece> _pieces;
    std::vector<Line> _lines;
    float _blockHeight = 0.0f;
    bool _dirty = true;
    float _laidScale = -1.0f, _laidWidth = -1.0f, _laidHeight = -1.0f, _laidSize = -1.0f;
    float _drawScale = 1.0f;
    float _fitScale = 1.0f;
    Rect _drawnBounds{};
    float _drawnTextScale = 0.0f;
    bool _laidBold = false, _laidRich = true, _laidWrap = true;
    float _laidSpacing = 1.0f;
};
} // namespace gm::ui
