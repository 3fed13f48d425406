#pragma once

#include "platform/render/Color.h"

#include <string_view>

namespace gm
{
class ImagePainter;

namespace art
{
// Capital letters, digits and a little punctuation drawn as neon tube on a 5 x 7 grid, for the
// words painted into textures (shop signs, the best-distance flag). `cell` is the size of one
// grid square in texture pixels; a glyph is 5 cells wide and 7 tall. Characters it does not
// know are left blank.
namespace tube
{
inline constexpr int kColumns = 5;
inline constexpr int kRows = 7;

// Whether grid square (column, row) of `c` is lit; row 0 is the top.
bool Lit(char c, int column, int row);
// A letter with its top left corner at (x, y).
void PaintLetter(ImagePainter& p, char c, float x, float y, float cell, const Color& color);
// A word along a line, one cell between letters; returns its width.
float PaintWord(ImagePainter& p, std::string_view word, float x, float y, float cell, const Color& color);
float WordWidth(std::string_view word, float cell);
} // namespace tube
} // namespace art
} // namespace gm
