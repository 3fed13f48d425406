/*
 * Converts floating-point numbers to text and back with the interface of charconv. The portable
 * forms find the shortest digits by printing at growing precision and reading back, build the
 * fixed and scientific texts from them, and copy the chosen one out without a terminator. The
 * overloads at the end are chosen at compile time and call either the standard library or the
 * portable forms. Float overloads stay separate because a float needs fewer digits: 0.1f is "0.1",
 * but widened to double it would be "0.10000000149011612".
 */
#include "platform/format/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <version>

namespace gm
{
namespace portable_chars
{
namespace
{
// The shortest digits of |value| that read back as it (as a float when isFloat), with the
// decimal exponent of the first digit. printf rounds correctly, so the first precision that
// reads back gives the closest shortest digits, the ones to_chars picks.
struct Digits
{
    // Digits without the point; at most 17 are stored.
    char text[24]{};
    int count = 0;
    int exponent = 0;
};

// Expects a finite value above zero. 0.25 prints as "2e-01", which reads back as 0.2, then as
// "2.5e-01", which matches: digits "25", exponent -1.
Digits ShortestDigits(double magnitude, bool isFloat)
{
    Digits d;
    char buf[40];
    // 9 significant digits are enough to tell any float from its neighbours, and 17 any double, so
    // the search needs to go no further.
    const int most = isFloat ? 9 : 17;
    for (int precision = 1; precision <= most; ++precision)
    {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, magnitude);
        const bool same = isFloat ? std::strtof(buf, nullptr) == static_cast<float>(magnitude)
                                  : std::strtod(buf, nullptr) == magnitude;
        if (same || precision == most)
            break;
    }
    const char* e = std::strchr(buf, 'e');
    for (const char* p = buf; p < e; ++p)
        if (*p != '.')
            d.text[d.count++] = *p;
    d.exponent = std::atoi(e + 1);
    return d;
}

std::to_chars_result Put(char* first, char* last, const std::string& text)
{
    // Text that fills the range exactly is accepted. When it does not fit, nothing is written.
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

std::string Scientific(const Digits& d)
{
    // A single digit gets no point: "5e-07".
    std::string s(1, d.text[0]);
    if (d.count > 1)
    {
        s += '.';
        s.append(d.text + 1, static_cast<std::size_t>(d.count - 1));
    }
    char exp[16];
    // The exponent has a sign and at least two digits: "e+05", "e+100".
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return s + exp;
}

// A whole number too long for its shortest digits is written exactly, as to_chars does (the
// same length as the shortest digits padded with zeros, so the choice of form is unchanged).
std::string Fixed(const Digits& d, double magnitude)
{
    const std::string digits(d.text, static_cast<std::size_t>(d.count));
    // 0.0012 has digits "12" and exponent -3, so two zeros go between "0." and the digits.
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + digits;
    // The number of digits before the point: exponent 1 gives 2, so digits "125" become "12.5".
    const auto whole = static_cast<std::size_t>(d.exponent + 1);
    if (digits.size() < whole)
    {
        // The largest double has 309 integer digits, which fit here. 2^60 has the shortest digits
        // "1152921504606847" but 19 places, and is written as "1152921504606846976".
        char exact[400];
        std::snprintf(exact, sizeof exact, "%.0f", magnitude);
        return exact;
    }
    if (digits.size() == whole)
        return digits;
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

// The sign and the values without digits, as to_chars writes them; empty for a finite value.
std::string Special(double value)
{
    // A NaN compares false with everything, so its sign can only be read from the sign bit.
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    return {};
}

std::to_chars_result Write(char* first, char* last, double value, bool isFloat, bool alwaysScientific)
{
    if (std::string special = Special(value); !special.empty())
        return Put(first, last, special);
    // The sign bit also tells -0.0 from 0.0, giving "-0".
    const std::string sign = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    // Zero is settled here because ShortestDigits and the layouts count from a first digit that is
    // not zero.
    if (magnitude == 0.0)
        return Put(first, last, sign + (alwaysScientific ? "0e+00" : "0"));
    const Digits d = ShortestDigits(magnitude, isFloat);
    const std::string scientific = Scientific(d);
    if (alwaysScientific)
        return Put(first, last, sign + scientific);
    const std::string fixed = Fixed(d, magnitude);
    // 10000 takes five characters either way and stays fixed; 100000 is longer than "1e+05" and
    // turns scientific.
    return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}
} // namespace

std::to_chars_result ShortestChars(char* first, char* last, double value, bool isFloat)
{
    return Write(first, last, value, isFloat, false);
}

std::to_chars_result ShortestScientific(char* first, char* last, double value, bool isFloat)
{
    return Write(first, last, value, isFloat, true);
}

std::to_chars_result ScientificChars(char* first, char* last, double value, int precision)
{
    const auto room = static_cast<std::size_t>(last - first);
    char buf[400];
    // Printed into a buffer of its own because snprintf adds a terminator, for which the caller's
    // range need not have room. The length returned is the full one even when the text was cut, so
    // the test below notices both limits.
    const int length = std::snprintf(buf, sizeof buf, "%.*e", precision, value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buf ||
        static_cast<std::size_t>(length) > room)
        return {last, std::errc::value_too_large};
    std::memcpy(first, buf, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

// `value` changes only on success. The pointer returned is just past the number, or `first` when
// there is none.
std::from_chars_result ParseDouble(const char* first, const char* last, double& value)
{
    // strtod also takes leading blanks, a '+' and hexadecimal, which from_chars refuses.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    // `digits` is past one leading minus, so "- 1" and "-+1" are refused as well.
    const bool refused = first == last || *first == ' ' || *first == '\t' || *first == '\n' ||
                         *first == '+' ||
                         (digits != last && (*digits == ' ' || *digits == '+' || *digits == '-'));
    if (refused)
        return {first, std::errc::invalid_argument};
    // "0x1p3" is the number 0 followed by other text.
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        last = digits + 1;
    // strtod needs a terminated string, which the range need not be. For "0x1p3" the copy holds
    // just "0", so the result is 0 and the pointer stands at the 'x'.
    const std::string text(first, last);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for this call's.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    // The copy matches the input byte for byte, so the same offset applies: "1.5abc" stops after
    // three characters.
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE)
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}
} // namespace portable_chars

#if defined(__cpp_lib_to_chars)
// The macro tested above comes from <version> and is defined when the library's charconv covers
// floating-point types.
std::to_chars_result ShortestChars(char* first, char* last, double value)
{
    return std::to_chars(first, last, value);
}
std::to_chars_result ShortestChars(char* first, char* last, float value)
{
    return std::to_chars(first, last, value);
}
std::to_chars_result ShortestScientific(char* first, char* last, double value)
{
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::to_chars_result ShortestScientific(char* first, char* last, float value)
{
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::to_chars_result ScientificChars(char* first, char* last, double value, int precision)
{
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}
std::from_chars_result ParseDouble(const char* first, const char* last, double& value)
{
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result ShortestChars(char* first, char* last, double value)
{
    return portable_chars::ShortestChars(first, last, value, false);
}
// The float widens to double without loss; `true` makes the digits read back as a float.
std::to_chars_result ShortestChars(char* first, char* last, float value)
{
    return portable_chars::ShortestChars(first, last, value, true);
}
std::to_chars_result ShortestScientific(char* first, char* last, double value)
{
    return portable_chars::ShortestScientific(first, last, value, false);
}
std::to_chars_result ShortestScientific(char* first, char* last, float value)
{
    return portable_chars::ShortestScientific(first, last, value, true);
}
std::to_chars_result ScientificChars(char* first, char* last, double value, int precision)
{
    return portable_chars::ScientificChars(first, last, value, precision);
}
std::from_chars_result ParseDouble(const char* first, const char* last, double& value)
{
    return portable_chars::ParseDouble(first, last, value);
}
#endif
} // namespace gm
