#pragma once

#include "platform/render/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace gm::ui
{
// A stretch of text in one style.
struct TextRun
{
    std::string text;
    Color color = Color::White();
    bool bold = false;
    float size = 36.0f;
};

// Splits markup into styled runs. The subset: <b>…</b>; <color=#RRGGBB>, <color=#RRGGBBAA>
// or a colour name (red, green, blue, yellow, orange, white, black, grey, cyan, magenta,
// purple, lime) …</color>; <size=N>…</size> (canvas units); <i>…</i> is accepted and shown
// upright. A tag outside the subset, a malformed one, or a stray closing tag stays in the text
// as written. `out` is reused: its runs keep their string capacity between calls.
void ParseRichText(std::string_view markup, const TextRun& base, std::vector<TextRun>& out);
// The whole text as one run in the base style (rich text switched off).
void PlainText(std::string_view text, const TextRun& base, std::vector<TextRun>& out);

// A colour from "#RRGGBB", "#RRGGBBAA" or one of the names above; false when it is none.
bool ParseColor(std::string_view text, Color& out);
} // namespace gm::ui
