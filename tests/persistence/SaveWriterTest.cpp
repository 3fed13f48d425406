/*
 * Writes numbered byte patterns through a save writer into a temporary folder and reads the files
 * back to see what reached the disk. Submit hands a record over, and Flush tells whether the
 * newest one was written. The files are read only after Flush has returned or the writer has been
 * destroyed. Failures come from a missing folder or from a fault hook returning an errno code, and
 * are followed through the log and TakeFailureNews.
 */
#include "persistence/SaveWriter.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace gm
{
namespace
{
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Length and value both depend on n, so a stale or cut-off record cannot pass for its neighbour:
// Record(50) is 101 bytes of 50, Record(51) is 102 bytes of 51.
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
    // With no Flush inside the loop, nothing is claimed about the first 49 records, only that the
    // fiftieth ends up in save.dat.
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
        // The first writer has already put Record(50) on the disk, so this one turns it into the
        // backup. Leaving the scope without a Flush puts the work on the destructor.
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
    // The folder "gone" does not exist yet, so writes fail until the test creates it.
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
    // Counted from the end, because other info lines may come before these two.
    ASSERT_GE(info.size(), 2u);
    EXPECT_NE(info[info.size() - 2].find("saved again after 3 failed"), std::string::npos)
        << info[info.size() - 2];
    EXPECT_EQ(info.back(), "[info] Data saved.");
}
// A full or read-only disk, made to fail through the file layer: the game's thread hears of it
// once per run of failures, in words for the player, and the saves already on the disk stay
// exactly as they were.
TEST(SaveWriter, AFailingDiskIsNewsOncePerRunOfFailuresAndKeepsTheSavesOnTheDisk)
{
    const struct
    {
        int code;
        const char* reason;
    } cases[] = {
        {ENOSPC, "the disk is full"},
        {EROFS, "the disk is read-only"},
        {EACCES, "the data folder cannot be written"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reason);
        test::TempDir dir;
        test::LogCapture log;
        SaveWriter writer(dir / "save.dat");
        Bytes buffer = Record(1);
        writer.Submit(buffer);
        buffer = Record(2);
        writer.Submit(buffer);
        // Record 2 must be on the disk before record 3 is handed over, otherwise it might not be
        // the one that becomes the backup.
        ASSERT_TRUE(writer.Flush());
        buffer = Record(3);
        writer.Submit(buffer);
        ASSERT_TRUE(writer.Flush());
        const Bytes saved = test::ReadFile(dir / "save.dat"), backup = test::ReadFile(dir / "save.dat.bak");
        ASSERT_EQ(saved, Record(3));
        ASSERT_EQ(backup, Record(2));
        std::string reason;
        EXPECT_FALSE(writer.TakeFailureNews(reason)) << "nothing failed yet";

        int fault = c.code;
        // The hook reads fault by reference, so assigning to the variable breaks or repairs the
        // disk without setting a new hook. Zero means no failure.
        writer.SetFaultHook([&] { return fault; });
        for (int i = 4; i < 8; ++i)
        {
            buffer = Record(i);
            writer.Submit(buffer);
            EXPECT_FALSE(writer.Flush());
            // Taking the news uses it up: record 4 reports the reason, while records 5 to 7 fail
            // just the same but return false.
            if (i == 4)
            {
                ASSERT_TRUE(writer.TakeFailureNews(reason));
                EXPECT_EQ(reason, c.reason);
            }
            else
                EXPECT_FALSE(writer.TakeFailureNews(reason)) << "a run of failures is news once";
        }
        EXPECT_EQ(test::ReadFile(dir / "save.dat"), saved);
        EXPECT_EQ(test::ReadFile(dir / "save.dat.bak"), backup);
        EXPECT_FALSE(fs::exists(dir / "save.dat.tmp"));
        EXPECT_EQ(log.Lines("error").size(), 1u);

        // The disk has room again: the newest record lands, quietly for the player.
        fault = 0;
        buffer = Record(8);
        writer.Submit(buffer);
        ASSERT_TRUE(writer.Flush());
        EXPECT_EQ(test::ReadFile(dir / "save.dat"), Record(8));
        EXPECT_FALSE(writer.TakeFailureNews(reason));

        // And a new run of failures is news again.
        fault = c.code;
        buffer = Record(9);
        writer.Submit(buffer);
        EXPECT_FALSE(writer.Flush());
        EXPECT_TRUE(writer.TakeFailureNews(reason));
        // The writer outlives fault, which is declared after it, so the hook must go before its
        // reference dangles.
        writer.SetFaultHook({});
    }
}
} // namespace
} // namespace gm
