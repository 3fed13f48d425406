/*
 * Writes a decimal number through one section of a custom format, in two passes. The first counts
 * placeholders and finds the point, commas and percent signs, because the number must be scaled
 * and rounded before its first digit can be placed. The second walks the same section again and
 * appends literals and digits. The number's value is 0.digits times ten to the power `scale`, so
 * `scale` counts the digits before the point. Quotes and backslashes are stepped over wherever the
 * format is scanned, so a ';' or '#' inside a literal has no special meaning.
 */
#include "platform/format/NetCustomFormat.h"

namespace gm::NetFormat::detail
{
namespace
{
// Start of section `which` (0 positive, 1 negative, 2 zero) of a custom format; 0 when that
// section is missing or empty.
std::size_t FindSection(std::string_view f, int which)
{
    if (which == 0)
        return 0;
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
            // `which` counts down the semicolons: in "0;(0);zero" the negative section starts at 2
            // and the zero section at 6.
            if (--which != 0)
                continue;
            if (src < f.size() && f[src] != ';')
                return src;
            // An empty section, like the middle one of "0;;zero", falls back to the first.
            return 0;
        }
    }
    return 0;
}
} // namespace

void FormatCustom(std::string& out, Number& n, std::string_view f)
{
    // A number without digits is zero.
    std::size_t section = FindSection(f, n.count == 0 ? 2 : n.negative ? 1 : 0);
    int digitCount = 0, decimalPos = -1, firstDigit = 0, lastDigit = 0;
    bool thousandSeps = false;
    // Runs at most twice: it repeats only when rounding has just removed the last digit, and a
    // number without digits is not scaled or rounded again.
    while (true)
    {
        digitCount = 0;
        decimalPos = -1;
        // Stands for "no '0' seen"; being no less than any point position, it becomes 0 after the
        // loop.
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
                if (digitCount > 0 && decimalPos < 0)
                {
                    if (thousandPos >= 0)
                    {
                        // Neighbouring commas add up: "0,," divides by a million. A comma followed
                        // by further integer placeholders asks for grouping instead, as in
                        // "#,##0".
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
            // Keeps the integer digits plus one digit for each placeholder after the point: 12.345
            // with "0.00" keeps 2 + 3 - 1 = 4 digits and becomes 12.35.
            Round(n, n.scale + digitCount - decimalPos);
            if (n.count == 0)
            {
                // 0.004 with "0.00;;zero" rounds to nothing, so the scan starts again in the zero
                // section and the result is "zero".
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

    // From here both are measured from the point: how many integer places must show and, as a
    // negative number, how many decimals. "#0.0#" gives 1 and -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // The place of the next digit: 1 is the units, 0 the first decimal.
    int digPos = n.scale > decimalPos ? n.scale : decimalPos;
    // Above zero, integer digits without a placeholder of their own; below zero, placeholders
    // ahead of the first digit.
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
                // Trailing zeros are not stored, so 1200 has the digits "12" with scale 4 and its
                // zeros are supplied here. The placeholder that set this off then takes its own
                // digit below.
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
                // 5 with "000" gives "005"; with "##0" the two leading places stay empty.
                c = digPos <= firstDigit ? '0' : '\0';
            }
            else
                c = cur < n.count ? n.digits[cur++] : digPos > lastDigit ? '0' : '\0';
            // Past the stored digits, zeros show only as far as the last '0' placeholder: 1.5 with
            // "0.00#" is "1.50". The place counts down even when nothing is shown.
            if (c != '\0')
                emitDigit(c);
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten)
                break;
            // The point needs a '0' somewhere after it or digits left to show: with "0.##", 3 is
            // "3" and 3.5 is "3.5".
            if (lastDigit < 0 || (decimalPos < digitCount && cur < n.count))
            {
                out += '.';
                decimalWritten = true;
            }
            break;
        // Commas did their work in the first pass and print nothing; a '%' goes through the
        // default case and is printed.
        case ',':
            break;
        case '\'':
        case '"':
            // A quote that is never closed runs to the end of the format.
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
} // namespace gm::NetFormat::detail
