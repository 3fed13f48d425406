/*
 * Writes one number in a standard or custom .NET-style format, appending to the caller's string.
 * ParseStandard splits the format into a letter and a precision, and AppendFloating or
 * AppendInteger picks the path from the letter. Custom and general formats work on a Number's
 * decimal digits, while "N" and "F" of a floating value go through printf so that its exact binary
 * value is what gets rounded. Formats that don't fit the type end in BadFormat.
 */
#include "platform/format/NetNumberFormat.h"

#include "platform/Log.h"
#include "platform/format/NetCustomFormat.h"
#include "platform/format/NetDigits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gm::NetFormat::detail
{
namespace
{
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
constexpr int kDoubleGeneralDigits = 15;
constexpr int kFloatGeneralDigits = 7;
// Longer fixed-point requests are refused rather than written into an unbounded buffer.
constexpr int kMaxPrecision = 99;

// Returns true when the value was NaN or infinite and has been written; the digit code after it
// can then count on a finite value.
bool WriteSpecial(std::string& out, double value)
{
    if (std::isnan(value))
        out += "NaN";
    else if (std::isinf(value))
        out += value < 0 ? "-Infinity" : "Infinity";
    else
        return false;
    return true;
}

// A comma follows a digit when the number of digits still to come is a multiple of three: in
// "1234567" six are left after the 1 and three after the 4, giving "1,234,567".
void WriteGrouped(std::string& out, std::string_view integerDigits, bool group)
{
    const std::size_t len = integerDigits.size();
    for (std::size_t i = 0; i < len; ++i)
    {
        out += integerDigits[i];
        const std::size_t left = len - 1 - i;
        if (group && left > 0 && left % 3 == 0)
            out += ',';
    }
}

// "N" and "F" of a floating value: the exact binary value rounded to `precision` decimals,
// an exact half away from zero.
void FormatFixedFloating(std::string& out, double value, int precision, bool group)
{
    double magnitude = std::fabs(value);
    if (magnitude != 0.0)
    {
        // The exact decimal expansion of m * 2^e (m odd) has -e decimals and ends in 5; it is a
        // half at this precision exactly when it has one decimal more. printf breaks such ties
        // toward even, so nudge the value just above the half.
        int e = 0;
        // The fraction from frexp times 2^53 is a whole number, so the cast is exact and the value
        // equals bits * 2^e once e is lowered by 53. Dropping trailing zero bits makes bits odd,
        // as the test below needs.
        const double m = std::frexp(magnitude, &e);
        auto bits = static_cast<uint64_t>(std::ldexp(m, 53));
        e -= 53;
        while (bits != 0 && (bits & 1u) == 0)
        {
            bits >>= 1;
            ++e;
        }
        // 0.125 is 1 * 2^-3, so at two decimals 3 == 2 + 1 marks a tie, and the nudged value
        // prints as "0.13" where printf alone would give "0.12".
        if (-e == precision + 1)
            magnitude = std::nextafter(magnitude, HUGE_VAL);
    }
    // The largest double has 309 integer digits; with the point, 99 decimals and the terminator
    // that is 410 characters, so raising kMaxPrecision means checking this size again.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", precision, magnitude);
    const std::string_view text(buf);
    const std::size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // The sign is decided from the rounded text, not the value: -0.001 at two decimals prints as
    // "0.00" without a minus.
    const bool zero = text.find_first_not_of("0.") == std::string_view::npos;
    if (std::signbit(value) && !zero)
        out += '-';
    WriteGrouped(out, integer, group);
    if (!fraction.empty())
    {
        out += '.';
        out += fraction;
    }
}

void FormatFixedInteger(std::string& out, int64_t value, int precision, bool group)
{
    Number n;
    FromInteger(n, value);
    if (n.negative)
        out += '-';
    char digits[24];
    int len = 0;
    // A Number drops trailing zeros, so 1200 is held as "12" with scale 4; positions past the
    // stored digits are filled with '0' here. An int64_t has at most 19 digits, which fits the
    // buffer.
    for (int i = 0; i < n.scale; ++i)
        digits[len++] = n.At(i) ? n.At(i) : '0';
    if (len == 0)
        digits[len++] = '0';
    WriteGrouped(out, std::string_view(digits, len), group);
    if (precision > 0)
    {
        out += '.';
        out.append(static_cast<std::size_t>(precision), '0');
    }
}

// "G": fixed point unless the exponent reaches `maxDigits` or falls below -4.
void FormatGeneral(std::string& out, const Number& n, int maxDigits)
{
    if (n.count == 0)
    {
        out += '0';
        return;
    }
    if (n.negative)
        out += '-';
    int digPos = n.scale;
    // The exponent is scale - 1, because the digits stand after the point. With maxDigits 15, 1e14
    // has scale 15 and stays fixed, while 1e15 has scale 16 and becomes "1E+15". At the low end
    // 0.0001 (scale -3) stays fixed and 0.00001 becomes "1E-05".
    const bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific)
        digPos = 1;
    int cur = 0;
    if (digPos > 0)
        for (; digPos > 0; --digPos)
            out += cur < n.count ? n.digits[cur++] : '0';
    else
        out += '0';
    // A negative digPos counts the zeros between the point and the first digit: 0.00012 has digits
    // "12" and scale -3, so three zeros precede the 12.
    if (cur < n.count || digPos < 0)
    {
        out += '.';
        for (; digPos < 0; ++digPos)
            out += '0';
        while (cur < n.count)
            out += n.digits[cur++];
    }
    if (scientific)
    {
        const int exponent = n.scale - 1;
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += buf;
    }
}

struct Standard
{
    char letter = '\0'; // '\0': a custom format
    int precision = -1; // -1: none given
};

// The letter is set only once the whole format has matched, so each early return leaves it at '\0'
// and the text is treated as custom. "n2" gives 'N' and 2; "N" gives 'N' and -1; "0.00" is custom.
Standard ParseStandard(std::string_view f)
{
    Standard s;
    if (f.empty())
    {
        s.letter = 'G';
        return s;
    }
    const char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return s;
    int precision = 0;
    for (std::size_t i = 1; i < f.size(); ++i)
    {
        // At most nine digits are taken, so the precision can't overflow an int.
        if (f[i] < '0' || f[i] > '9' || i > 9)
            return s;
        precision = precision * 10 + (f[i] - '0');
    }
    s.letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    s.precision = f.size() > 1 ? precision : -1;
    return s;
}

// Always returns false, so callers can log, write the format and leave in one statement.
bool BadFormat(std::string& out, std::string_view format, std::string_view why)
{
    log::Error("Number format \"{}\" {}", format, why);
    out += format;
    return false;
}
} // namespace

// value.ToString(format) appended to out.
bool AppendFloating(std::string& out, double value, bool isFloat, std::string_view format)
{
    const Standard s = ParseStandard(format);
    if (WriteSpecial(out, value))
        return s.letter == '\0' || s.letter == 'N' || s.letter == 'F' || s.letter == 'G' || s.letter == 'R'
                   ? true
                   : BadFormat(out, format, "is not a format for a fractional number");
    Number n;
    switch (s.letter)
    {
    case '\0':
        FromFloating(n, value, isFloat ? kFloatCustomDigits : kDoubleCustomDigits);
        FormatCustom(out, n, format);
        return true;
    case 'N':
    case 'F':
        if (s.precision > kMaxPrecision)
            return BadFormat(out, format, "asks for too many decimals");
        FormatFixedFloating(out, value, s.precision < 0 ? 2 : s.precision, s.letter == 'N');
        return true;
    case 'G':
    case 'R':
        // "G0" falls through to the shortest form, as plain "G" does. Otherwise the precision sets
        // both the digits kept and the switch to an exponent: 1234.5 with "G3" is "1.23E+03".
        if (s.precision > 0 && s.letter == 'G')
        {
            FromFloating(n, value, std::min(s.precision, 17));
            n.negative = n.negative && n.count != 0;
            FormatGeneral(out, n, s.precision);
            return true;
        }
        FromShortest(n, value, isFloat);
        n.negative = n.negative && n.count != 0;
        // The shortest form can need more digits than the usual limit. Taking the larger of the
        // two keeps 1234567890123456 (16 digits) in fixed point, while 1e15, with a single digit,
        // still gets an exponent.
        FormatGeneral(out, n, std::max(n.count, isFloat ? kFloatGeneralDigits : kDoubleGeneralDigits));
        return true;
    default:
        return BadFormat(out, format, "is not a format for a fractional number");
    }
}

bool AppendInteger(std::string& out, int64_t value, std::string_view format)
{
    const Standard s = ParseStandard(format);
    Number n;
    FromInteger(n, value);
    switch (s.letter)
    {
    case '\0':
        FormatCustom(out, n, format);
        return true;
    case 'D':
    {
        if (s.precision > kMaxPrecision)
            return BadFormat(out, format, "asks for too many digits");
        if (n.negative)
            out += '-';
        // Zero has no stored digits but must still print one. Padding goes between sign and digits
        // and doesn't count the sign: -42 with "D5" is "-00042".
        const int digits = std::max(n.scale, 1);
        if (s.precision > digits)
            out.append(static_cast<std::size_t>(s.precision - digits), '0');
        for (int i = 0; i < digits; ++i)
            out += n.At(i) ? n.At(i) : '0';
        return true;
    }
    case 'N':
    case 'F':
        if (s.precision > kMaxPrecision)
            return BadFormat(out, format, "asks for too many decimals");
        FormatFixedInteger(out, value, s.precision < 0 ? 2 : s.precision, s.letter == 'N');
        return true;
    case 'G':
        // With a precision, 1250 as "G2" rounds to 13 with scale 4 and prints "1.3E+03". Without
        // one, the limit is the number's own length, so a whole number never gets an exponent.
        if (s.precision > 0)
        {
            Round(n, s.precision);
            FormatGeneral(out, n, s.precision);
        }
        else
            FormatGeneral(out, n, std::max(n.scale, 1));
        return true;
    default:
        return BadFormat(out, format, "is not a format for a whole number");
    }
}
} // namespace gm::NetFormat::detail
