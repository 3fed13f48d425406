#include "platform/format/NetDigits.h"

#include "platform/core/BitCast.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace
{
using gm::NetFormat::detail::FromFloating;
using gm::NetFormat::detail::FromFloatingPrinted;
using gm::NetFormat::detail::Number;

// The quick digits must be the printed ones to the last digit, the sign and the scale: every
// number the HUD shows goes through them.
void ExpectSameDigits(double value, int significant)
{
    Number quick, printed;
    FromFloating(quick, value, significant);
    FromFloatingPrinted(printed, value, significant);
    ASSERT_EQ(std::string_view(quick.digits, static_cast<std::size_t>(quick.count)),
              std::string_view(printed.digits, static_cast<std::size_t>(printed.count)))
        << value << " to " << significant;
    ASSERT_EQ(quick.scale, printed.scale) << value << " to " << significant;
    ASSERT_EQ(quick.negative, printed.negative) << value << " to " << significant;
}

TEST(NetDigits, QuickDigitsAreThePrintedOnes)
{
    // Halves exactly between two results (to even), carries through nines, zeros, the
    // smallest and largest values, and values too long for the quick way.
    const std::vector<double> edges = {0.0,
                                       -0.0,
                                       0.5,
                                       1.5,
                                       2.5,
                                       0.125,
                                       0.375,
                                       1234567.5,
                                       1234566.5,
                                       9.9999995,
                                       99999995,
                                       0.00049999,
                                       1e-45,
                                       5e-324,
                                       1.7976931348623157e308,
                                       1e15,
                                       1e16,
                                       1e22,
                                       1e23,
                                       123456789012345678.0,
                                       0.1,
                                       1.005,
                                       2.675,
                                       1.0 / 3.0,
                                       -45.1235,
                                       3.4028234663852886e38,
                                       1.17549435e-38,
                                       0.3f,
                                       45.123f,
                                       999.9995f};
    for (double v : edges)
        for (int significant = 1; significant <= 17; ++significant)
        {
            ExpectSameDigits(v, significant);
            ExpectSameDigits(-v, significant);
        }

    // Floats of every exponent, as the HUD's timer and distance are.
    for (uint32_t bits = 0; bits < 0x7f800000u; bits += 4099u)
    {
        const auto f = gm::BitCast<float>(bits);
        ExpectSameDigits(f, 7);
        ExpectSameDigits(-f, 7);
        ExpectSameDigits(f, 3);
    }
    // A timer running down frame by frame and a distance growing, as a run shows them.
    for (float t = 60.0f; t > 0.0f; t -= 1.0f / 60.0f)
        ExpectSameDigits(t, 7);
    for (float d = 0.0f; d < 5000.0f; d += 0.37f)
        ExpectSameDigits(d, 7);
    // Doubles of every exponent, short and long.
    for (uint64_t bits = 0; bits < 0x7ff0000000000000u; bits += 0x0000'7a3f'1c5d'9e37u)
    {
        const auto d = gm::BitCast<double>(bits);
        ExpectSameDigits(d, 15);
        ExpectSameDigits(d, 17);
        ExpectSameDigits(static_cast<double>(static_cast<float>(d)), 15);
    }
}
} // namespace
