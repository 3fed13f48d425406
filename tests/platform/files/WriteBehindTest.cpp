#include "platform/files/WriteBehind.h"

#include "platform/files/SettingsFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace
{
std::string Text(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

// Many writes to two files handed over faster than the disk takes them: each file ends with
// the last one handed over, never an older one that waited.
TEST(WriteBehind, EachFileEndsWithItsLastWriteAndWaitForSeesIt)
{
    gm::test::TempDir dir;
    const auto a = dir / "a.json";
    const auto b = dir / "sub" / "b.json";
    gm::WriteBehind writer;
    for (int i = 0; i < 200; ++i)
    {
        writer.Write(a, "a" + std::to_string(i), false, "Test file");
        writer.Write(b, "b" + std::to_string(i), false, "Test file");
        if (i == 100)
        {
            writer.WaitFor(a);
            EXPECT_EQ(Text(a), "a100");
        }
    }
    writer.WaitFor(a);
    EXPECT_EQ(Text(a), "a199");
    writer.Flush();
    EXPECT_EQ(Text(b), "b199");
}

// A write that fails is logged with the file's name and leaves the writer working.
TEST(WriteBehind, AFailedWriteIsLoggedAndTheNextOneIsWritten)
{
    gm::test::TempDir dir;
    std::ofstream(dir / "taken") << "a file where a folder should be";
    gm::WriteBehind writer;
    gm::test::LogCapture log;
    writer.Write(dir / "taken" / "x.json", "lost", false, "Test file");
    writer.Write(dir / "y.json", "kept", false, "Test file");
    writer.Flush();
    ASSERT_EQ(log.Lines("error").size(), 1u);
    EXPECT_NE(log.Lines("error")[0].find("Test file"), std::string::npos);
    EXPECT_NE(log.Lines("error")[0].find("not written"), std::string::npos);
    EXPECT_EQ(Text(dir / "y.json"), "kept");
}

// A settings file left to the background is what the next read and the next plain write see.
TEST(WriteBehind, ASettingsFileReadOrWrittenAfterWriteLaterFollowsIt)
{
    gm::test::TempDir dir;
    const gm::SettingsFile file(dir.Path(), "settings", "later.json");
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_TRUE(file.WriteLater(nlohmann::json{{"n", i}}));
        nlohmann::json read;
        ASSERT_EQ(file.Read(read), gm::SettingsFile::ReadResult::Read);
        EXPECT_EQ(read.at("n"), i);
    }
    ASSERT_TRUE(file.WriteLater(nlohmann::json{{"n", "later"}}));
    ASSERT_TRUE(file.Write(nlohmann::json{{"n", "now"}}));
    gm::WriteBehind::Shared().Flush();
    nlohmann::json read;
    ASSERT_EQ(file.Read(read), gm::SettingsFile::ReadResult::Read);
    EXPECT_EQ(read.at("n"), "now");
}
