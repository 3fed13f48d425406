#include "platform/format/NetDigits.h"

#include "platform/format/FloatChars.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gm::NetFormat::detail
{
namespace
{
void TrimTrailingZeros(Number& n)
{
    while (n.count > 0 && n.digits[n.count - 1] == '0')
        --n.count;
    if (n.count == 0)
        n.scale = 0;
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
    n.scale = exponent + 1;
    TrimTrailingZeros(n);
}
} // namespace

void FromInteger(Number& n, int64_t value)
{
    n.negative = value < 0;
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

void FromFloating(Number& n, double value, int significant)
{
    char buf[64];
    const auto result = ScientificChars(buf, buf + sizeof buf - 1, std::fabs(value), significant - 1);
    *result.ptr = '\0';
    FromScientific(n, buf, std::signbit(value));
}

void FromShortest(Number& n, double value, bool isFloat)
{
    char buf[64];
    const double magnitude = std::fabs(value);
    const auto result =
        isFloat ? ShortestScientific(buf, buf + sizeof buf - 1, static_cast<float>(magnitude))
                : ShortestScientific(buf, buf + sizeof buf - 1, magnitude);
    *result.ptr = '\0';
    FromScientific(n, buf, std::signbit(value));
}

void Round(Number& n, int pos)
{
    int i = 0;
    while (i < pos && i < n.count)
        ++i;
    if (i == pos && i < n.count && n.digits[i] >= '5')
    {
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
} // namespace gm::NetFormat::detail
