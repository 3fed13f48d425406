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
