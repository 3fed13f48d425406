#include "persistence/SaveWriter.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace gm
{
namespace
{
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes Record(int n)
{
    return Bytes(static_cast<size_t>(100 + n % 7), static_cast<uint8_t>(n));
}

TEST(SaveWriter, TheNewestRecordHandedOverIsTheOneOnTheDisk)
{
    test::TempDir dir;
    SaveWriter writer(dir / "save.dat");
    EXPECT_TRUE(writer.Flush()) << "nothing handed over, nothing failed";
    Bytes buffer;
    for (int i = 1; i <= 50; ++i)
    {
        buffer = Record(i);
        writer.Submit(buffer);
    }
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(test::ReadFile(dir / "save.dat"), Record(50));
    EXPECT_FALSE(fs::exists(dir / "save.dat.tmp"));

    // Going away finishes the last record rather than dropping it.
    {
        SaveWriter last(dir / "save.dat");
        buffer = Record(51);
        last.Submit(buffer);
    }
    EXPECT_EQ(test::ReadFile(dir / "save.dat"), Record(51));
    EXPECT_EQ(test::ReadFile(dir / "save.dat.bak"), Record(50));
}

TEST(SaveWriter, ARunOfFailedWritesIsLoggedOnceAndTheNextSaveTriesAgain)
{
    test::TempDir dir;
    test::LogCapture log;
    SaveWriter writer(dir / "gone" / "save.dat");
    Bytes buffer;
    for (int i = 1; i <= 3; ++i)
    {
        buffer = Record(i);
        writer.Submit(buffer);
        EXPECT_FALSE(writer.Flush());
    }
    const auto errors = log.Lines("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Data not saved"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("save.dat"), std::string::npos) << errors[0];

    fs::create_directories(dir / "gone");
    buffer = Record(4);
    writer.Submit(buffer);
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(test::ReadFile(dir / "gone" / "save.dat"), Record(4));
    EXPECT_EQ(log.Lines("error").size(), 1u);
    const auto info = log.Lines("info");
    ASSERT_GE(info.size(), 2u);
    EXPECT_NE(info[info.size() - 2].find("saved again after 3 failed"), std::string::npos)
        << info[info.size() - 2];
    EXPECT_EQ(info.back(), "[info] Data saved.");
}
} // namespace
} // namespace gm
