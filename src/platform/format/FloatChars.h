#pragma once

#include <charconv>
#include <system_error>

namespace gm
{
// Floating-point std::to_chars / std::from_chars, which the browser build's libc++ 13 lacks.
// Where the standard library has them these call it; elsewhere the same text is worked out
// through printf and strtod, so every build writes and reads numbers alike (reports, replays
// and saves compare byte for byte across builds).

// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter
// (fixed on a tie), as std::to_chars(first, last, value) writes it.
std::to_chars_result ShortestChars(char* first, char* last, double value);
std::to_chars_result ShortestChars(char* first, char* last, float value);
// The shortest digits that read back as `value`, always as "d.ddde+XX".
std::to_chars_result ShortestScientific(char* first, char* last, double value);
std::to_chars_result ShortestScientific(char* first, char* last, float value);
// |value|'s digits correctly rounded to `precision` after the point (ties to even), always as
// "d.ddde+XX", as printf's "%.*e" writes it; the library's to_chars does the same without
// printf's parsing of a format string, which counts on a text formatted every frame.
std::to_chars_result ScientificChars(char* first, char* last, double value, int precision);
// A plain decimal or scientific number (no leading '+', no "0x"), as std::from_chars reads it.
std::from_chars_result ParseDouble(const char* first, const char* last, double& value);

// The printf/strtod forms, used where the library has no floating-point charconv, and built
// everywhere so that they can be checked against the library's.
namespace portable_chars
{
std::to_chars_result ShortestChars(char* first, char* last, double value, bool isFloat);
std::to_chars_result ShortestScientific(char* first, char* last, double value, bool isFloat);
std::to_chars_result ScientificChars(char* first, char* last, double value, int precision);
std::from_chars_result ParseDouble(const char* first, const char* last, double& value);
} // namespace portable_chars
} // namespace gm
