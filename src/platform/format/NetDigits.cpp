#include "platform/format/NetDigits.h"

#include "platform/format/FloatChars.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

namespace
{
__extension__ typedef unsigned __int128 ExactWide;

int ExactBitLength(ExactWide v)
{
    const auto high = static_cast<uint64_t>(v >> 64);
    if (high)
        return 128 - __builtin_clzll(high);
    const auto low = static_cast<uint64_t>(v);
    return low ? 64 - __builtin_clzll(low) : 0;
}

// Writes v's decimal digits, most significant first; returns how many (v > 0).
int ExactWideDigits(ExactWide v, char* out)
{
    char reversed[40];
    int len = 0;
    // In pieces of 19 digits, so that most of the work is 64-bit.
    constexpr uint64_t kPiece = 10'000'000'000'000'000'000u;
    while (v > 0)
    {
        uint64_t piece = static_cast<uint64_t>(v % kPiece);
        v /= kPiece;
        for (int i = 0; i < 19 && (piece > 0 || v > 0); ++i)
        {
            reversed[len++] = static_cast<char>('0' + piece % 10);
            piece /= 10;
        }
    }
    for (int i = 0; i < len; ++i)
        out[i] = reversed[len - 1 - i];
    return len;
}

// The digits FromFloating gives, worked out exactly in 128-bit integers: a finite value is
// m * 2^e, that is m * 5^-e / 10^-e, and that product fits for every float's value and the
// shorter doubles the game shows, at a fraction of the cost of printing and reading back.
// Rounds as printing does: to nearest, an exact half to an even digit. False when it does
// not fit; nothing is written then.
bool FromFloatingExact(Number& n, double value, int significant)
{
    if (!std::isfinite(value) || significant < 1 || significant > static_cast<int>(sizeof n.digits))
        return false;
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0)
    {
        mantissa |= uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    n.negative = std::signbit(value);
    if (mantissa == 0)
    {
        n.count = 0;
        n.scale = 0;
        return true;
    }
    const int zeros = __builtin_ctzll(mantissa);
    mantissa >>= zeros;
    exponent += zeros;
    ExactWide exact = mantissa;
    int decimals = 0; // exact / 10^decimals is the value
    const int mantissaBits = 64 - __builtin_clzll(mantissa);
    if (exponent >= 0)
    {
        if (mantissaBits + exponent > 127)
            return false;
        exact <<= exponent;
    }
    else
    {
        decimals = -exponent;
        // 5^55 is the last power of five under 2^128.
        if (decimals > 55)
            return false;
        ExactWide five = 1;
        for (int i = 0; i < decimals; ++i)
            five *= 5;
        if (mantissaBits + ExactBitLength(five) > 128)
            return false;
        exact *= five;
    }
    char digits[40];
    const int length = ExactWideDigits(exact, digits);
    n.scale = length - decimals;
    int count = length;
    if (length > significant)
    {
        count = significant;
        bool up = digits[significant] > '5';
        if (digits[significant] == '5')
        {
            bool rest = false;
            for (int i = significant + 1; i < length && !rest; ++i)
                rest = digits[i] != '0';
            up = rest || (digits[significant - 1] - '0') % 2 == 1;
        }
        if (up)
        {
            int i = significant - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0)
                ++digits[i];
            else
            {
                digits[0] = '1';
                count = 1;
                ++n.scale;
            }
        }
    }
    while (count > 0 && digits[count - 1] == '0')
        --count;
    for (int i = 0; i < count; ++i)
        n.digits[i] = digits[i];
    n.count = count;
    return true;
}
} // namespace

void FromFloating(Number& n, double value, int significant)
{
    if (FromFloatingExact(n, value, significant))
        return;
    FromFloatingPrinted(n, value, significant);
}

void FromFloatingPrinted(Number& n, double value, int significant)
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
    const auto result = isFloat ? ShortestScientific(buf, buf + sizeof buf - 1, static_cast<float>(magnitude))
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
