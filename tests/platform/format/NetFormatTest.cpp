/*
 * Checks the .NET-style composite formatter by comparing its whole output with literal texts. A
 * table runs single arguments through Format, so each row pins down rounding, grouping, sections
 * or padding. The next tests cover several arguments and the bare-format ToString, then the false
 * result of FormatTo together with the text it still leaves behind. The last one writes into a
 * caller's string again and again, where new text must replace the old without a reallocation.
 */
#include "platform/format/NetFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
using gm::NetFormat::Arg;

// Expected texts are what .NET's invariant culture writes, except that halves always go away
// from zero and a result rounded to zero carries no minus sign.
TEST(NetFormatTest, CompositeFormatsWriteTheInvariantDotNetText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The two rounding rules meet in 1.005, stored slightly below its decimal text. N2 rounds the
    // stored value and gives 1.00; the custom 0.00 first takes 15 significant digits, which read
    // 1.00500000000000, and then rounds the half up to 1.01. In the sections row -0.04 rounds to
    // zero at one decimal, so the third section is chosen and not the one for negatives.
    const struct
    {
        const char* format;
        // The C++ type of the literal is part of the case. 0.1f must print as 0.1, while the same
        // value widened to double would print as 0.10000000149011612, so dropping an f suffix
        // changes what a row tests.
        Arg arg;
        const char* expected;
    } cases[] = {
        // Group separators and negatives with N.
        {"{0:N2}", 1234567.891, "1,234,567.89"},
        {"{0:N2}", -1234.5, "-1,234.50"},
        {"{0:N2}", 1234, "1,234.00"},
        {"{0:N2}", 1e20, "100,000,000,000,000,000,000.00"},
        {"{0:N0}", std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
        {"{0:N1}", 999.96, "1,000.0"},
        {"{0:N1}", 4.3f, "4.3"},
        {"{0:N}", 0.5, "0.50"},
        // Standard formats round the exact binary value; exact halves go away from zero.
        {"{0:N2}", 1.005, "1.00"}, // really 1.00499999999999989...
        {"{0:N2}", 0.125, "0.13"},
        {"{0:N2}", 9.995, "9.99"},
        {"{0:N1}", 4.25, "4.3"},
        {"{0:N1}", -4.25, "-4.3"},
        {"{0:N0}", 2.5, "3"},
        {"{0:N0}", -2.5, "-3"},
        {"{0:N0}", 234.5, "235"},
        {"{0:F2}", 2.5f, "2.50"},
        {"{0:F0}", 0.5, "1"},
        {"{0:D3}", 5, "005"},
        {"{0:D3}", -5, "-005"},
        // Custom formats round 15 significant digits (7 for a float), halves up.
        {"{0:0} m", 123.6, "124 m"},
        {"{0:0} m", 0.0, "0 m"},
        {"{0:0} m", 234.5, "235 m"},
        {"{0:0} m", 2.5f, "3 m"},
        {"{0:0} m", -2.5, "-3 m"},
        {"{0:0} m", 0.5, "1 m"},
        {"{0:0.00}", 1.005, "1.01"},
        {"{0:0.00}", 9.995, "10.00"},
        {"{0:0.00}", 2.675, "2.68"},
        {"{0:0.0}", 0.05, "0.1"},
        {"{0:0.00}", 0.005, "0.01"},
        {"{0:0.000}", 0.0005, "0.001"},
        {"{0:0.000}", 59.873f, "59.873"},
        {"{0:0.000}", 5, "5.000"},
        {"{0:0.000}", 0.0f, "0.000"},
        {"{0:0.##}", 2.50, "2.5"},
        {"{0:0.##}", 3.0, "3"},
        {"{0:0.##}", 1234.567, "1234.57"},
        {"{0:0.##}", 0.001, "0"},
        {"{0:00}", 5, "05"},
        {"{0:00}", 123, "123"},
        {"{0:00}", -5, "-05"},
        {"{0:00}", 7.5f, "08"},
        {"{0:#,##0.00}", 1234567.891, "1,234,567.89"},
        {"{0:#,##0}", -1234567, "-1,234,567"},
        {"{0:0,0}", 1234, "1,234"},
        {"{0:#,0,}", 1234567, "1,235"},
        {"{0:0%}", 0.256, "26%"},
        {"{0:'#'0}", 7, "#7"},
        {"{0:0.0;(0.0);zero}", -1.25, "(1.3)"},
        {"{0:0.0;(0.0);zero}", 0.0, "zero"},
        {"{0:0.0;(0.0);zero}", -0.04, "zero"},
        // Negative zero shows as zero.
        {"{0:0} m", -0.4, "0 m"},
        {"{0:0.000}", -0.0004, "0.000"},
        {"{0:N2}", -0.001, "0.00"},
        {"{0}", -0.0, "0"},
        {"{0:0.0}", -0.4, "-0.4"},
        // Not numbers.
        {"{0:0.000}", nan, "NaN"},
        {"{0:N2}", inf, "Infinity"},
        {"{0:0} m", -inf, "-Infinity m"},
        {"{0}", static_cast<float>(nan), "NaN"},
        // The plain item: shortest round trip of the argument's own type.
        {"{0}", 0.1, "0.1"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 3.14159f, "3.14159"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 123456789012345.0, "123456789012345"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", -60.0, "-60"},
        {"{0}", 42, "42"},
        {"{0}", true, "True"},
        // Escapes and alignment.
        {"{{{0}}}", 5, "{5}"},
        {"[{0,5}]", 42, "[   42]"},
        {"[{0,-5}]", 42, "[42   ]"},
        {"[{0,6:0.0}]", 2.25, "[   2.3]"},
    };
    // EXPECT lets the remaining rows run after a mismatch. Several rows share a format, so it
    // takes the expected text as well to find the one that failed.
    for (const auto& c : cases)
        EXPECT_EQ(gm::NetFormat::Format(c.format, c.arg), c.expected) << c.format;
}

TEST(NetFormatTest, SeveralArgumentsTextsAndPlainValues)
{
    // 12.5 is an exact half and goes up to 13, the same rule as for a single argument.
    EXPECT_EQ(gm::NetFormat::Format("{0}: {1:0}", "Green zombie", 12.5), "Green zombie: 13");
    EXPECT_EQ(gm::NetFormat::Format("{0}_T{1}", std::string("SCG"), 1), "SCG_T1");
    EXPECT_EQ(gm::NetFormat::Format("{0:00}:{1:00}:{2:00}", 5, 7, 59), "05:07:59");
    // The index picks the argument, so the items may stand in any order in the text.
    EXPECT_EQ(gm::NetFormat::Format("{1} before {0}", "b", "a"), "a before b");
    EXPECT_EQ(gm::NetFormat::Format("Distance traveled: {0:N2}m\nKills: {1}\nCoins: {2}", 1234.5f, 3, 40),
              "Distance traveled: 1,234.50m\nKills: 3\nCoins: 40");
    // The K is plain text right before an item; it must neither be swallowed nor read as part of a
    // format.
    EXPECT_EQ(gm::NetFormat::Format("{0:0.##} K{1}", 2.5, "B"), "2.5 KB");

    // ToString takes what would follow the colon in an item, without braces, and without a format
    // it writes the plain form.
    EXPECT_EQ(gm::NetFormat::ToString(59.873f, "0.000"), "59.873");
    EXPECT_EQ(gm::NetFormat::ToString(7, "00"), "07");
    EXPECT_EQ(gm::NetFormat::ToString(2.5, "0"), "3");
    EXPECT_EQ(gm::NetFormat::ToString(static_cast<int64_t>(-3)), "-3");
}

TEST(NetFormatTest, BadFormatsAreReportedAndKeepTheirText)
{
    // A broken item is copied with its braces, but an unusable format leaves just its own letters:
    // {0:Q2} becomes Q2. The single argument is the double 1.5, which is why index 1 does not
    // exist and D2 is refused.
    const struct
    {
        const char* format;
        const char* expected;
    } cases[] = {
        {"{1} m", "{1} m"}, // no such argument
        {"a {0", "a {0"},   // never closed
        {"a } b", "a } b"}, // closes nothing
        {"{x}", "{x}"},     // not an index
        {"{0,}", "{0,}"},   // empty alignment
        {"{0:Q2}", "Q2"},   // no such standard format
        {"{0:D2}", "D2"},   // D is for whole numbers only
    };
    // The string is shared by the rows, so text left over from an earlier row would show up in the
    // next comparison.
    std::string out;
    for (const auto& c : cases)
    {
        EXPECT_FALSE(gm::NetFormat::FormatTo(out, c.format, 1.5)) << c.format;
        EXPECT_EQ(out, c.expected) << c.format;
    }
    // The D2 refused above for 1.5 works for a whole number, so the refusal hangs on the
    // argument's type.
    EXPECT_TRUE(gm::NetFormat::FormatTo(out, "{0:D2}", 1));
    EXPECT_EQ(out, "01");
}

TEST(NetFormatTest, WritingIntoAReusedBufferKeepsItsStorage)
{
    std::string out;
    out.reserve(64);
    // Taken after reserve, which may itself move the storage. The texts written below stay well
    // under 64 characters, so nothing has a reason to grow the buffer.
    const char* storage = out.data();
    for (int i = 0; i < 200; ++i)
    {
        const float d = static_cast<float>(i) * 3.7f;
        gm::NetFormat::FormatTo(out, "{0:0} m", d);
        gm::NetFormat::ToStringTo(out, d, "0.000");
        gm::NetFormat::FormatTo(out, "{0:N2} / {1:00}", d * 1000.0f, i);
    }
    EXPECT_EQ(out.data(), storage);
    // Three texts are written per round and just the last may remain. For i = 199 the distance is
    // 199 * 3.7 = 736.3, and times 1000 it prints as 736,300.00.
    EXPECT_EQ(out, "736,300.00 / 199");
}
} // namespace
