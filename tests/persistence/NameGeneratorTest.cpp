/*
 * Checks the form of generated designations and the letter runs they are cut from. Seeded random
 * sources make the outcomes repeatable.
 */
#include "persistence/NameGenerator.h"

#include "platform/Random.h"

#include <gtest/gtest.h>
#include <set>

namespace gm
{
namespace
{
TEST(NameGenerator, DesignationsAreThreeLettersOfEachPoolAndTheAttempt)
{
    // The three-letter windows of "security" and "robot", with the first letter capitalised.
    const std::set<std::string> prefixes = {"Sec", "Ecu", "Cur", "Uri", "Rit", "Ity"};
    const std::set<std::string> suffixes = {"Rob", "Obo", "Bot"};
    const struct
    {
        int32_t attempt;
        // At least two digits are expected, with the sign not counted: -5 gives "-05".
        const char* suffix;
    } cases[] = {{7, "07"}, {0, "00"}, {10, "10"}, {100, "100"}, {123456, "123456"}, {-5, "-05"}};
    Random random(99);
    for (const auto& c : cases)
    {
        const std::string name = NameGenerator::GenerateName(c.attempt, random);
        // Stops the test before the fixed positions below are read from a short name.
        ASSERT_GT(name.size(), 7u);
        EXPECT_TRUE(prefixes.contains(name.substr(0, 3))) << name;
        EXPECT_TRUE(suffixes.contains(name.substr(3, 3))) << name;
        EXPECT_EQ(name[6], '-') << name;
        EXPECT_EQ(name.substr(7), c.suffix) << name;
    }
}

TEST(NameGenerator, EveryStartBelowTheLastComesUpFromTheSeededSource)
{
    Random random(5);
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(NameGenerator::TakeConsecutiveLetters("security", 3, false, random));
    // The last start (5, "ity") needs a draw of exactly 1.
    EXPECT_EQ(seen, (std::set<std::string>{"sec", "ecu", "cur", "uri", "rit"}));

    Random a(42), b(42);
    EXPECT_EQ(NameGenerator::GenerateName(3, a), NameGenerator::GenerateName(3, b));
    // A pool shorter than the requested run comes back whole.
    EXPECT_EQ(NameGenerator::TakeConsecutiveLetters("ro", 3, true, a), "Ro");
}
} // namespace
} // namespace gm
