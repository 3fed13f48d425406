#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// Numbers as the player sees them, in the .NET format-string dialect the game's texts are
// written in ("{0:0} m", "0.000", "{0:N2}", "{0:0.##}", "{0:00}"), always in the invariant
// culture: "," groups thousands, "." marks decimals.
//
// Rounding: halves go away from zero everywhere (2.5 -> "3", -2.5 -> "-3").
// - Custom formats ("0.00", "#,##0.#") first take the value to 15 significant digits for a
//   double, 7 for a float, as .NET does, and round those digits: 1.005 with "0.00" is "1.01".
// - Standard formats ("N2", "F1", "D3") round the exact binary value: 1.005 (really
//   1.00499999999999989...) with "N2" is "1.00"; an exact half such as 0.125 with "N2" is "0.13".
// - The plain "{0}" (or "G") writes the shortest text that reads back as the same value,
//   switching to "1E+15" style from 15 integer digits on for a double (7 for a float) and below
//   0.0001.
// A result that rounds to zero never carries a minus sign ("-0.4" with "0" is "0"); NaN is "NaN",
// infinities are "Infinity" and "-Infinity".
//
// Not supported: exponent sections in custom formats ("0.0E+0"), and the "C", "E", "P", "X"
// standard formats. A bad format string is logged and the faulty item is written as it stands.
//
// The ...To forms replace the text of a caller's string and do not allocate once its capacity
// suffices, so a label updated every frame can keep one buffer.
namespace gm::NetFormat
{
// One argument of a composite format: an integer, a float, a double or a text.
class Arg
{
public:
    enum class Kind
    {
        Integer,
        Float,
        Double,
        Text
    };

    template <typename T>
    requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)Arg(T v)
        : _kind(Kind::Integer), _integer(static_cast<int64_t>(v))
    {
    }
    Arg(float v) : _kind(Kind::Float), _double(v) {}
    Arg(double v) : _kind(Kind::Double), _double(v) {}
    Arg(std::string_view v) : _kind(Kind::Text), _text(v) {}
    Arg(const char* v) : _kind(Kind::Text), _text(v) {}
    Arg(const std::string& v) : _kind(Kind::Text), _text(v) {}
    // .NET writes booleans as "True" / "False".
    Arg(bool v) : _kind(Kind::Text), _text(v ? "True" : "False") {}

    Kind GetKind() const { return _kind; }
    int64_t Integer() const { return _integer; }
    double Floating() const { return _double; }
    std::string_view Text() const { return _text; }

private:
    Kind _kind;
    int64_t _integer = 0;
    double _double = 0.0;
    std::string_view _text;
};

// value.ToString(format), written into `out` (its old text is replaced). False on a bad format.
bool ToStringTo(std::string& out, double value, std::string_view format = {});
bool ToStringTo(std::string& out, float value, std::string_view format = {});
bool ToStringTo(std::string& out, int64_t value, std::string_view format = {});
inline bool ToStringTo(std::string& out, int value, std::string_view format = {})
{
    return ToStringTo(out, static_cast<int64_t>(value), format);
}

std::string ToString(double value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});
std::string ToString(int64_t value, std::string_view format = {});
inline std::string ToString(int value, std::string_view format = {})
{
    return ToString(static_cast<int64_t>(value), format);
}

// string.Format with "{index[,alignment][:format]}" items and "{{" / "}}" escapes, written into
// `out` (its old text is replaced). False on a bad format string or a missing argument.
bool FormatArgsTo(std::string& out, std::string_view format, const Arg* args, std::size_t count);

template <typename... A> bool FormatTo(std::string& out, std::string_view format, const A&... args)
{
    const std::array<Arg, sizeof...(A)> list{Arg(args)...};
    return FormatArgsTo(out, format, list.data(), list.size());
}

template <typename... A> std::string Format(std::string_view format, const A&... args)
{
    std::string out;
    FormatTo(out, format, args...);
    return out;
}
} // namespace gm::NetFormat
