#include "platform/format/FloatChars.h"

#include "platform/Random.h"
#include "platform/core/BitCast.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace
{
namespace portable = gm::portable_chars;

std::string Text(char* buf, std::to_chars_result r)
{
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

// The printf forms stand in for the library's where it has none (the browser build): they must
// write exactly what std::to_chars writes, since reports, replays and saves are compared byte
// for byte between builds.
void ExpectSameAsLibrary(double value, bool isFloat)
{
    char mine[64], library[64];
    const auto shortest = isFloat
                              ? std::to_chars(library, library + sizeof library, static_cast<float>(value))
                              : std::to_chars(library, library + sizeof library, value);
    EXPECT_EQ(Text(mine, portable::ShortestChars(mine, mine + sizeof mine, value, isFloat)),
              Text(library, shortest))
        << "value " << value << (isFloat ? " (float)" : "");
    const auto scientific =
        isFloat ? std::to_chars(library, library + sizeof library, static_cast<float>(value),
                                std::chars_format::scientific)
                : std::to_chars(library, library + sizeof library, value, std::chars_format::scientific);
    EXPECT_EQ(Text(mine, portable::ShortestScientific(mine, mine + sizeof mine, value, isFloat)),
              Text(library, scientific))
        << "value " << value << (isFloat ? " (float)" : "");
}

TEST(FloatCharsTest, PortableFormsWriteWhatTheLibraryWrites)
{
    const double edges[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.1,
                            0.8,
                            1e-4,
                            1e-5,
                            123456789.0,
                            1e15,
                            1e16,
                            1e17,
                            1e21,
                            1e22,
                            5e-324,
                            1.7976931348623157e308,
                            2.5,
                            0.3333333333333333,
                            100.0,
                            1234.5,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            16777216.0,
                            3.4028234663852886e38,
                            1.1754943508222875e-38,
                            0.5,
                            0.0625,
                            9.5367431640625e-07};
    for (double v : edges)
    {
        ExpectSameAsLibrary(v, false);
        if (std::isnan(v) || std::fabs(v) <= 3.4028234663852886e38)
            ExpectSameAsLibrary(static_cast<double>(static_cast<float>(v)), true);
    }
    // Arbitrary bit patterns reach the corners the table misses (long digit strings, exponents
    // of every size, values near a shorter neighbour).
    gm::Random random(20270102);
    for (int i = 0; i < 20000; ++i)
    {
        const uint32_t bits = random.NextU32();
        const auto f = gm::BitCast<float>(bits);
        const uint32_t high = random.NextU32();
        const uint32_t low = random.NextU32();
        const auto d = gm::BitCast<double>((static_cast<uint64_t>(high) << 32) | low);
        if (std::isfinite(f))
            ExpectSameAsLibrary(static_cast<double>(f), true);
        if (std::isfinite(d))
            ExpectSameAsLibrary(d, false);
        // Fractions of the screen as the input recorder writes them.
        ExpectSameAsLibrary(static_cast<double>(bits % 1921u) / 1920.0, false);
    }
}

// The displayed numbers are rounded from these digits: printf (the browser build) and to_chars
// (the desktop) must agree on every digit, the tie breaks and the exponent's form included.
TEST(FloatCharsTest, ScientificDigitsAreTheSameThroughPrintfAndTheLibrary)
{
    auto expectSame = [](double value, int precision)
    {
        char mine[64], library[64];
        const std::string portableText =
            Text(mine, portable::ScientificChars(mine, mine + sizeof mine, value, precision));
        const std::string libraryText =
            Text(library, std::to_chars(library, library + sizeof library, value,
                                        std::chars_format::scientific, precision));
        EXPECT_EQ(portableText, libraryText) << "value " << value << " precision " << precision;
        EXPECT_EQ(Text(library, gm::ScientificChars(library, library + sizeof library, value, precision)),
                  libraryText);
    };
    // Exact binary halves at the rounding digit (ties go to even in both), carries into a new
    // leading digit, and the values the HUD shows (a distance, a timer with three decimals).
    const double table[] = {0.0,       2.5,     3.5,     0.125,   0.375,  9.5,   99.5,      9.99,     999.95,
                            1e-300,    1.5e300, 1000.33, 59.9995, 0.0005, 12.5,  1.0625,    123456.5, 0.1,
                            1.0 / 3.0, 5e-324,  1e22,    1e23,    4.35,   2.675, 8388608.5, 1.005};
    for (double v : table)
        for (int precision = 0; precision <= 16; ++precision)
            expectSame(v, precision);
    gm::Random random(20270103);
    for (int i = 0; i < 20000; ++i)
    {
        const uint32_t high = random.NextU32();
        const uint32_t low = random.NextU32();
        const uint32_t pick = random.NextU32();
        const auto d = gm::BitCast<double>((static_cast<uint64_t>(high) << 32) | low);
        const auto f = gm::BitCast<float>(low);
        const int precision = static_cast<int>(pick % 17u);
        if (std::isfinite(d))
            expectSame(std::fabs(d), precision);
        if (std::isfinite(f))
            expectSame(std::fabs(static_cast<double>(f)), precision);
        // Metres and seconds as a run produces them.
        expectSame(static_cast<double>(static_cast<float>(high % 4000000u) / 1000.0f), precision);
    }
}

TEST(FloatCharsTest, PortableParseReadsWhatTheLibraryReads)
{
    const char* const words[] = {"0",   "0.5", "1",    "1e-3", "-0.25", ".5",    "5.", "1e400",
                                 "nan", "inf", "+1",   " 1",   "0x10",  "abc",   "",   "1.5x",
                                 "-",   "1e",  "-inf", "0.8e", "7e+2",  "1e-400"};
    for (const char* word : words)
    {
        double mine = -7.0, library = -7.0;
        const char* end = word + std::strlen(word);
        const auto a = portable::ParseDouble(word, end, mine);
        const auto b = std::from_chars(word, end, library);
        EXPECT_EQ(a.ec, b.ec) << '"' << word << '"';
        EXPECT_EQ(a.ptr - word, b.ptr - word) << '"' << word << '"';
        if (b.ec == std::errc() && !std::isnan(library))
        {
            EXPECT_EQ(mine, library) << '"' << word << '"';
        }
    }
}
} // namespace
