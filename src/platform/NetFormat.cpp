/*
 * Turns numbers into text by .NET-style formats and fills composite strings such as "{0,5:N2}"
 * with arguments. FormatArgsTo splits the string into items and gives each argument to AppendArg,
 * while ToString and ToStringTo reach AppendInteger and AppendFloating directly. Those two let
 * ParseStandard tell a standard letter from a custom pattern, and mostly work on a Number, a
 * string of decimal digits that later steps round and lay out. The helpers append, so only the
 * public functions clear the output. A refused format is logged, its own text is written out and
 * false is returned.
 */
#include "platform/NetFormat.h"

#include "platform/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gm::NetFormat
{
namespace
{
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// Lower bound of the limit at which plain "G" turns to an exponent; a longer digit count raises
// it. The float 1E7 has scale 8 and gives 1E+07, while 1234567 with scale 7 stays as it is.
constexpr int kDoubleGeneralDigits = 15;
constexpr int kFloatGeneralDigits = 7;
// Longer fixed-point requests are refused rather than written into an unbounded buffer.
constexpr int kMaxPrecision = 99;

// A value as decimal digits: 0.d1d2d3... x 10^scale, no trailing zeros; no digits is zero.
struct Number
{
    char digits[32];
    int count = 0;
    // 12.5 is digits 125 with scale 2, and 0.05 is digit 5 with scale -1.
    int scale = 0;
    bool negative = false;

    char At(int i) const { return i < count ? digits[i] : '\0'; }
};

void TrimTrailingZeros(Number& n)
{
    while (n.count > 0 && n.digits[n.count - 1] == '0')
        --n.count;
    if (n.count == 0)
        n.scale = 0;
}

void FromInteger(Number& n, int64_t value)
{
    n.negative = value < 0;
    // The negation is done unsigned because the magnitude of the lowest int64,
    // 9223372036854775808, does not fit the signed type.
    uint64_t magnitude = n.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char reversed[24];
    int len = 0;
    while (magnitude > 0)
    {
        reversed[len++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    n.count = len;
    n.scale = len;
    for (int i = 0; i < len; ++i)
        n.digits[i] = reversed[len - 1 - i];
    TrimTrailingZeros(n);
}

// Reads "d.ddde[+-]x" (as printf's %e and to_chars' scientific write it) into n.
void FromScientific(Number& n, const char* text, bool negative)
{
    n.negative = negative;
    n.count = 0;
    const char* p = text;
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9' && n.count < static_cast<int>(sizeof n.digits))
            n.digits[n.count++] = *p;
    const int exponent = *p ? std::atoi(p + 1) : 0;
    // Leading zeros only come from a zero value.
    int lead = 0;
    while (lead < n.count && n.digits[lead] == '0')
        ++lead;
    if (lead == n.count)
    {
        n.count = 0;
        n.scale = 0;
        return;
    }
    // The text has one digit before its point and Number has none, hence the one added: "1.50e+02"
    // gives digits 150, scale 3, and trimming leaves 15.
    n.scale = exponent + 1;
    TrimTrailingZeros(n);
}

// The value to `significant` digits, correctly rounded from its exact binary value.
void FromFloating(Number& n, double value, int significant)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    FromScientific(n, buf, std::signbit(value));
}

// The shortest digits that read back as the same value of the argument's own type.
void FromShortest(Number& n, double value, bool isFloat)
{
    char buf[64];
    const double magnitude = std::fabs(value);
    // The cast picks the float overload; as a double, the float 0.1 would need 0.10000000149011612
    // to read back. One byte is held back because to_chars writes no terminator and FromScientific
    // stops at one.
    const auto result =
        isFloat ? std::to_chars(buf, buf + sizeof buf - 1, static_cast<float>(magnitude),
                                std::chars_format::scientific)
                : std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific);
    *result.ptr = '\0';
    FromScientific(n, buf, std::signbit(value));
}

// Rounds to `pos` digits, halves up (the sign is kept apart, so this is away from zero).
void Round(Number& n, int pos)
{
    // `pos` counts from the first digit and may be zero or negative. At 0 the first digit still
    // decides, so 0.7 becomes 1; below 0, i never equals pos and the number becomes zero.
    int i = 0;
    while (i < pos && i < n.count)
        ++i;
    if (i == pos && i < n.count && n.digits[i] >= '5')
    {
        // The carry runs back over nines, which drop off as trailing zeros. If no digit is left,
        // as for 996 to two digits, a single 1 remains and scale goes from 3 to 4: 1000.
        while (i > 0 && n.digits[i - 1] == '9')
            --i;
        if (i > 0)
            ++n.digits[i - 1];
        else
        {
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    }
    else
        while (i > 0 && n.digits[i - 1] == '0')
            --i;
    n.count = i;
    if (i == 0)
        n.scale = 0;
}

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

// Start of section `which` (0 positive, 1 negative, 2 zero) of a custom format; 0 when that
// section is missing or empty.
std::size_t FindSection(std::string_view f, int which)
{
    if (which == 0)
        return 0;
    // A ';' in quotes or after a backslash is text and ends no section; an unclosed quote runs to
    // the end. In "0;(0);none" section 1 starts at 2 and section 2 at 6.
    std::size_t src = 0;
    while (src < f.size())
    {
        const char ch = f[src++];
        if (ch == '\'' || ch == '"')
        {
            while (src < f.size() && f[src++] != ch)
            {
            }
        }
        else if (ch == '\\')
        {
            if (src < f.size())
                ++src;
        }
        else if (ch == ';')
        {
            // Only the separator just before the wanted section matters. If another ';' or the end
            // follows it, the section is empty and 0 sends the caller back to the first one.
            if (--which != 0)
                continue;
            if (src < f.size() && f[src] != ';')
                return src;
            return 0;
        }
    }
    return 0;
}

void FormatCustom(std::string& out, Number& n, std::string_view f)
{
    std::size_t section = FindSection(f, n.count == 0 ? 2 : n.negative ? 1 : 0);
    int digitCount = 0, decimalPos = -1, firstDigit = 0, lastDigit = 0;
    bool thousandSeps = false;
    // Goes round a second time only when rounding leaves nothing and the zero section is another
    // one: -0.001 with "0.0;(0.0);none" ends as "none". By then count is 0, so scale is not
    // adjusted twice.
    while (true)
    {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        int thousandPos = -1, thousandCount = 0, scaleAdjust = 0;
        thousandSeps = false;
        std::size_t src = section;
        while (src < f.size() && f[src] != ';')
        {
            const char ch = f[src++];
            switch (ch)
            {
            case '#':
                ++digitCount;
                break;
            case '0':
                // firstDigit is the number of placeholders before the first '0', lastDigit the
                // number up to and including the last '0'. A '#' between the two must show a digit
                // as well: "0#0" writes 5 as 005.
                if (firstDigit == 0x7FFFFFFF)
                    firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0)
                    decimalPos = digitCount;
                break;
            case ',':
                // A comma counts only after a placeholder and before the point. Commas at the same
                // place add up, and a placeholder that follows makes them a grouping sign: "#,##0"
                // groups, "0,," divides by a million.
                if (digitCount > 0 && decimalPos < 0)
                {
                    if (thousandPos >= 0)
                    {
                        if (thousandPos == digitCount)
                        {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < f.size() && f[src++] != ch)
                {
                }
                break;
            case '\\':
                if (src < f.size())
                    ++src;
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0)
            decimalPos = digitCount;
        if (thousandPos >= 0)
        {
            // Commas right before the point divide by a thousand each.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (n.count != 0)
        {
            n.scale += scaleAdjust;
            // Keeps the integer digits and one digit for each placeholder after the point: 3.14159
            // with "0.00" has scale 1, three placeholders and the point after one, so three digits
            // stay, 3.14.
            Round(n, n.scale + digitCount - decimalPos);
            if (n.count == 0)
            {
                const std::size_t zero = FindSection(f, 2);
                if (zero != section)
                {
                    section = zero;
                    continue;
                }
            }
        }
        break;
    }

    // From here on places count down from the point: 1 is the units digit, 0 the first decimal, -1
    // the second. "#00.0#" gives firstDigit 2 and lastDigit -1, so missing digits are filled with
    // zeros from place 2 down to place 0.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = n.scale > decimalPos ? n.scale : decimalPos;
    // Above zero, the number has more integer digits than the pattern has places; below zero, that
    // many placeholders come before its first digit. 5 with "000" starts at -2 and gets two zeros.
    int adjust = n.scale - decimalPos;
    int cur = 0;
    bool decimalWritten = false;

    // A group comma follows the integer digit at place 4, 7, 10, ... counted from the point.
    auto emitDigit = [&](char c)
    {
        out += c;
        if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0)
            out += ',';
    };

    // A result that rounded to nothing is zero and shows no sign.
    if (n.negative && section == 0 && n.count != 0)
        out += '-';
    std::size_t src = section;
    while (src < f.size() && f[src] != ';')
    {
        const char ch = f[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.'))
        {
            // More integer digits than placeholders: they all go at the first placeholder.
            while (adjust > 0)
            {
                // 1234 with "0" has three digits too many: 1, 2 and 3 go out here and the switch
                // writes the 4. Zeros stand in for trimmed digits, as in 1000.
                emitDigit(cur < n.count ? n.digits[cur++] : '0');
                --digPos;
                --adjust;
            }
        }
        switch (ch)
        {
        case '#':
        case '0':
        {
            char c;
            if (adjust < 0)
            {
                ++adjust;
                c = digPos <= firstDigit ? '0' : '\0';
            }
            else
                c = cur < n.count ? n.digits[cur++] : digPos > lastDigit ? '0' : '\0';
            if (c != '\0')
                emitDigit(c);
            --digPos;
            break;
        }
        case '.':
            // Only a point at place 0 is written, and once. It needs a forced decimal or digits
            // still to come, so "0.##" gives "2" for 2 and "2.5" for 2.5.
            if (digPos != 0 || decimalWritten)
                break;
            if (lastDigit < 0 || (decimalPos < digitCount && cur < n.count))
            {
                out += '.';
                decimalWritten = true;
            }
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < f.size() && f[src] != ch)
                out += f[src++];
            if (src < f.size())
                ++src;
            break;
        case '\\':
            if (src < f.size())
                out += f[src++];
            break;
        default:
            out += ch;
            break;
        }
    }
}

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
        // frexp gives m in [0.5, 1), so 2^53 times it is a whole number with nothing lost, and
        // shifting out its zero bits leaves it odd. 2.5 ends as 5 x 2^-1, which has one decimal: a
        // tie at precision 0, nudged to print 3.
        const double m = std::frexp(magnitude, &e);
        auto bits = static_cast<uint64_t>(std::ldexp(m, 53));
        e -= 53;
        while (bits != 0 && (bits & 1u) == 0)
        {
            bits >>= 1;
            ++e;
        }
        // With fewer decimals nothing is rounded away, and with more the value is no tie, so
        // printf is right as it is: 2.675 is stored slightly low and gives 2.67.
        if (-e == precision + 1)
            magnitude = std::nextafter(magnitude, HUGE_VAL);
    }
    // The largest double has 309 integer digits; with the point, kMaxPrecision decimals and the
    // terminator that makes 410 bytes. A larger kMaxPrecision needs this size checked again.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", precision, magnitude);
    const std::string_view text(buf);
    const std::size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Judged on the rounded text, so -0.004 with two decimals gives "0.00" and no minus.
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
    // Runs to scale and not to count, which puts back trimmed zeros: 1200 is held as 12 with scale
    // 4. Zero has scale 0 and gets its digit below.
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
    // scale is the exponent plus one, so the -3 here means exponent -4: 0.0001 stays fixed,
    // 0.00001 becomes 1E-05.
    const bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific)
        digPos = 1;
    int cur = 0;
    if (digPos > 0)
        for (; digPos > 0; --digPos)
            out += cur < n.count ? n.digits[cur++] : '0';
    else
        out += '0';
    // A whole number has no digits left and gets no point. Below 0, digPos tells how many zeros go
    // between the point and the first digit: one for 0.05, with scale -1.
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

// A standard format is one letter and at most nine digits, which keeps the precision within int.
// Anything else is a custom pattern: "N2" is standard, "N2 m" is not. The letter is set only at
// the end, so an early return for such text means custom.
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
        if (f[i] < '0' || f[i] > '9' || i > 9)
            return s;
        precision = precision * 10 + (f[i] - '0');
    }
    s.letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    s.precision = f.size() > 1 ? precision : -1;
    return s;
}

bool BadFormat(std::string& out, std::string_view format, std::string_view why)
{
    log::Error("Number format \"{}\" {}", format, why);
    out += format;
    return false;
}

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
        if (s.precision > 0 && s.letter == 'G')
        {
            // 17 digits are enough to tell any two doubles apart. The full precision still serves
            // as the exponent limit, so 1E18 with "G20" is written out with its zeros.
            FromFloating(n, value, std::min(s.precision, 17));
            n.negative = n.negative && n.count != 0;
            FormatGeneral(out, n, s.precision);
            return true;
        }
        FromShortest(n, value, isFloat);
        n.negative = n.negative && n.count != 0;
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
        // The minus is not counted in the precision: "D5" turns -42 into -00042. The lower bound
        // of 1 gives zero its digit.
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
        if (s.precision > 0)
        {
            // "G2" rounds 12345 to digits 12 with scale 5, which is past the limit of 2, so
            // 1.2E+04 comes out. Without a precision the limit is the number's own length and no
            // exponent can appear.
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

bool AppendArg(std::string& out, const Arg& arg, std::string_view format)
{
    switch (arg.GetKind())
    {
    case Arg::Kind::Integer:
        return AppendInteger(out, arg.Integer(), format);
    case Arg::Kind::Float:
        return AppendFloating(out, arg.Floating(), true, format);
    case Arg::Kind::Double:
        return AppendFloating(out, arg.Floating(), false, format);
    case Arg::Kind::Text:
        // Texts take no format, as in .NET.
        out += arg.Text();
        return true;
    }
    return false;
}
} // namespace

// The output is emptied before the format is read, so `format` must not be a view of `out` itself.
// The same holds for the other overloads.
bool ToStringTo(std::string& out, double value, std::string_view format)
{
    out.clear();
    return AppendFloating(out, value, false, format);
}

bool ToStringTo(std::string& out, float value, std::string_view format)
{
    out.clear();
    return AppendFloating(out, value, true, format);
}

bool ToStringTo(std::string& out, int64_t value, std::string_view format)
{
    out.clear();
    return AppendInteger(out, value, format);
}

// The success flag is dropped here: a refused format shows only in the log and as its own text in
// the result.
std::string ToString(double value, std::string_view format)
{
    std::string out;
    ToStringTo(out, value, format);
    return out;
}

std::string ToString(float value, std::string_view format)
{
    std::string out;
    ToStringTo(out, value, format);
    return out;
}

std::string ToString(int64_t value, std::string_view format)
{
    std::string out;
    ToStringTo(out, value, format);
    return out;
}

bool FormatArgsTo(std::string& out, std::string_view format, const Arg* args, std::size_t count)
{
    out.clear();
    bool ok = true;
    auto fail = [&](std::string_view why)
    {
        // Only the first fault in a string is logged. A format refused by AppendArg clears ok too,
        // after its own log line, so it also silences later faults here.
        if (ok)
            log::Error("Format string \"{}\": {}", format, why);
        ok = false;
    };
    std::size_t i = 0;
    while (i < format.size())
    {
        const char ch = format[i];
        if (ch == '}')
        {
            if (i + 1 < format.size() && format[i + 1] == '}')
                i += 2;
            else
            {
                fail("a '}' that closes nothing");
                ++i;
            }
            out += '}';
            continue;
        }
        if (ch != '{')
        {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out += '{';
            i += 2;
            continue;
        }
        // An item: {index[,alignment][:format]}
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos)
        {
            fail("a '{' that is never closed");
            out += format.substr(i);
            break;
        }
        // The item ends at the first '}', so a spec cannot hold one. Splitting at the colon before
        // looking for the comma keeps the comma of "{0:#,##0}" from being read as an alignment.
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::size_t colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::string_view spec =
            colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        const std::size_t comma = head.find(',');
        auto trim = [](std::string_view s)
        {
            while (!s.empty() && s.front() == ' ')
                s.remove_prefix(1);
            while (!s.empty() && s.back() == ' ')
                s.remove_suffix(1);
            return s;
        };
        const std::string_view indexText = trim(head.substr(0, comma));
        const std::string_view alignText =
            comma == std::string_view::npos ? std::string_view() : trim(head.substr(comma + 1));
        std::size_t index = 0;
        long alignment = 0;
        // from_chars stops at the first character it cannot use, so the end pointer is checked as
        // well and "1x" is refused. A minus fails for this unsigned index but is accepted for the
        // alignment.
        const auto indexResult =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        const bool indexOk = !indexText.empty() && indexResult.ec == std::errc() &&
                             indexResult.ptr == indexText.data() + indexText.size();
        bool alignOk = true;
        if (!alignText.empty())
        {
            const auto r = std::from_chars(alignText.data(), alignText.data() + alignText.size(), alignment);
            alignOk = r.ec == std::errc() && r.ptr == alignText.data() + alignText.size();
        }
        else if (comma != std::string_view::npos)
            alignOk = false;
        if (!indexOk || !alignOk)
        {
            fail("an item that is not {index[,alignment][:format]}");
            out += format.substr(i, close - i + 1);
        }
        else if (index >= count)
        {
            fail("an item names an argument that was not given");
            out += format.substr(i, close - i + 1);
        }
        else
        {
            // Padding goes by the number of chars the argument added. With 5, 42 gets three spaces
            // before it, with -5 three after it; a text longer than the width is left whole.
            const std::size_t start = out.size();
            if (!AppendArg(out, args[index], spec))
                ok = false;
            const std::size_t width = out.size() - start;
            const std::size_t wanted = static_cast<std::size_t>(std::labs(alignment));
            if (wanted > width)
            {
                if (alignment > 0)
                    out.insert(start, wanted - width, ' ');
                else
                    out.append(wanted - width, ' ');
            }
        }
        i = close + 1;
    }
    return ok;
}
} // namespace gm::NetFormat
