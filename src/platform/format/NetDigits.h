#pragma once

#include <cstdint>

// Decimal digits of a number, the form every .NET-style format starts from (NetFormat.h).
namespace gm::NetFormat::detail
{
// A value as decimal digits: 0.d1d2d3... x 10^scale, no trailing zeros; no digits is zero.
struct Number
{
    char digits[32];
    int count = 0;
    int scale = 0;
    bool negative = false;

    char At(int i) const { return i < count ? digits[i] : '\0'; }
};

void FromInteger(Number& n, int64_t value);
// The value to `significant` digits, correctly rounded from its exact binary value.
void FromFloating(Number& n, double value, int significant);
// The same by printing the value and reading the digits back: the slower way, for any value.
void FromFloatingPrinted(Number& n, double value, int significant);
// The shortest digits that read back as the same value of the argument's own type.
void FromShortest(Number& n, double value, bool isFloat);
// Rounds to `pos` digits, halves up (the sign is kept apart, so this is away from zero).
void Round(Number& n, int pos);
} // namespace gm::NetFormat::detail
