/*
 * Takes save files through RunSaveShow, which prints a binary save as JSON, and RunSaveWrite,
 * which turns JSON back into a save, using real files in a temporary folder. Both return 0 or 1
 * and report trouble on the error stream they are given. Expected bytes come straight from
 * EncodeSaveData and valid JSON from SaveDataToJson, so the commands are compared with the codec
 * beneath them. A write is judged by the target file and its .bak neighbour as well as by the
 * result.
 */
#include "persistence/SaveCommand.h"

#include "InteropText.h"
#include "SampleRecords.h"
#include "persistence/SaveEncoder.h"
#include "persistence/SaveJson.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace gm
{
namespace
{
namespace fs = std::filesystem;

// A failed encoding is recorded without stopping the test, and the caller gets whatever bytes were
// produced.
std::vector<uint8_t> EncodeForCommand(const SaveData& data)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(EncodeSaveData(data, bytes, error)) << error;
    return bytes;
}

TEST(SaveCommand, ShowThenWriteThenShowIsTheIdentity)
{
    for (const auto& c : test::SampleRecords())
    {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::WriteFile(dir / "save.dat", EncodeForCommand(c.data));
        std::ostringstream shown, err, out;
        // Fatal on failure, because the later steps feed on this output; it ends the test at the
        // first record that fails.
        ASSERT_EQ(RunSaveShow(dir / "save.dat", shown, err), 0) << err.str();
        // The unnamed stream closes at the end of the statement, so the JSON is fully on disk
        // before RunSaveWrite opens it.
        std::ofstream(dir / "save.json") << shown.str();
        ASSERT_EQ(RunSaveWrite(dir / "save.json", dir / "again.dat", out, err), 0) << err.str();
        // The same record, so the same bytes.
        EXPECT_EQ(test::ReadFile(dir / "again.dat"), EncodeForCommand(c.data));
        std::ostringstream shownAgain;
        ASSERT_EQ(RunSaveShow(dir / "again.dat", shownAgain, err), 0);
        EXPECT_EQ(shownAgain.str(), shown.str());
    }
}

TEST(SaveCommand, ShowsMembersInFileOrderWithReadableValues)
{
    const std::string json = SaveDataToJson(test::FullRecord());
    // Positions in the text stand for member order: a smaller offset means printed earlier.
    EXPECT_LT(json.find("\"CurrentPlayerName\""), json.find("\"Attempts\""));
    EXPECT_LT(json.find("\"VolumeSFX\""), json.find("\"PlayDurationMilli\""));
    // 0.35 has no exact binary form. A float widened to double would print as 0.34999999..., so
    // this asks for the short decimal.
    EXPECT_NE(json.find("\"VolumeBGM\": 0.35,"), std::string::npos) << json;
    // A date is an object of day and kind. Indentation is two spaces a level, so a table entry,
    // one level deeper inside its list, has its members at six.
    EXPECT_NE(json.find("{\n    \"date\": \"2024-03-05\",\n    \"kind\": \"Local\"\n  }"), std::string::npos);
    EXPECT_NE(json.find("{\n      \"key\": \"SecRob-12\",\n      \"value\": 2310.5\n    }"),
              std::string::npos);
}

// Most cases spoil one spot in otherwise valid JSON, so the message can be tied to that spot. Each
// then tries to write over an existing save, which must come through unchanged.
TEST(SaveCommand, WriteRefusesBadJsonNamingTheMemberAndWritesNothing)
{
    const std::string good = SaveDataToJson(test::FullRecord());
    // Replaces the first occurrence only. The EXPECT guards the cases themselves: if the sample
    // record changed and the fragment was gone, the valid text would come back and the case would
    // prove nothing.
    auto with = [&](const std::string& from, const std::string& to)
    {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The range cases sit just outside what the type holds: 2147483648 is one more than the
    // largest 32-bit integer, 1e39 exceeds the largest float of about 3.4e38, and February has no
    // 30th. The long key has 5000 bytes against a bound of 4096.
    const struct
    {
        const char* name;
        std::string json;
        // A fragment looked for anywhere in the error output, not the whole message.
        const char* error;
    } cases[] = {
        {"not JSON", "{\"Coins\": ", "not valid JSON"},
        {"not an object", "[1, 2]", "expected an object"},
        {"a member missing", with("\"Coins\": 12345,", ""), "Coins: missing"},
        {"an unknown member", with("\"Coins\"", "\"Gold\""), "Gold: not a member"},
        {"a member twice", with("\"Coins\": 12345,", "\"Coins\": 1, \"Coins\": 2,"),
         "\"Coins\" appears twice"},
        {"a float for an integer", with("\"Coins\": 12345", "\"Coins\": 1.5"),
         "Coins: expected a whole number"},
        {"an integer out of range", with("\"Coins\": 12345", "\"Coins\": 2147483648"),
         "Coins: 2147483648 is out of range"},
        {"a string for a float", with("\"VolumeSFX\": 0.9", "\"VolumeSFX\": \"loud\""),
         "VolumeSFX: expected a number"},
        {"a float out of range", with("\"VolumeSFX\": 0.9", "\"VolumeSFX\": 1e39"),
         "VolumeSFX: 1e+39 is out of range"},
        {"a number for a flag", with("\"MutedBGM\": true", "\"MutedBGM\": 1"),
         "MutedBGM: expected true or false"},
        {"a bad date", with("\"2024-03-04\"", "\"2024-02-30\""), "DailyRewardAdClaim.date: expected a date"},
        {"a bad date kind",
         with("\"date\": \"2024-03-04\",\n    \"kind\": \"Local\"",
              "\"date\": \"2024-03-04\",\n    \"kind\": \"Mars\""),
         "DailyRewardAdClaim.kind"},
        {"a table of the wrong form",
         [&]
         {
             // A default record prints its inventory as an empty list, which gives a fixed text to
             // replace.
             std::string text = SaveDataToJson(SaveData{});
             // 15 is the length of the replaced text: 11 for the quoted name, 2 for the colon and
             // space, 2 for the brackets.
             return text.replace(text.find("\"Inventory\": []"), 15, "\"Inventory\": {\"a\": 1}");
         }(),
         "Inventory: expected a list"},
        {"a repeated key",
         with("\"key\": \"blue_zombie\",\n      \"value\": 640",
              "\"key\": \"green_zombie\",\n      \"value\": 640"),
         "EnemiesKilled[1].key: the key \"green_zombie\" appears twice"},
        {"a null key", with("\"key\": \"rocket\"", "\"key\": null"), "KilledBy[2].key: expected a string"},
        {"a name that is not text", with("\"CurrentPlayerName\": \"CurObo-57\"", "\"CurrentPlayerName\": 57"),
         "CurrentPlayerName: expected a string or null"},
        {"a key past the format's bound",
         with("\"key\": \"rocket\"", "\"key\": \"" + std::string(5000, 'r') + "\""),
         "longer than 4096 bytes"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        std::ofstream(dir / "bad.json") << c.json;
        // The old save is a default record while the JSON comes from the full one, so even a
        // partial write would show in the bytes.
        const auto existing = EncodeForCommand(SaveData{});
        test::WriteFile(dir / "save.dat", existing);
        std::ostringstream out, err;
        EXPECT_EQ(RunSaveWrite(dir / "bad.json", dir / "save.dat", out, err), 1);
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        EXPECT_EQ(test::ReadFile(dir / "save.dat"), existing);
        // A successful write leaves a .bak of the old save, so its absence shows the refusal came
        // before the target was touched.
        EXPECT_FALSE(fs::exists(dir / "save.dat.bak"));
    }
}

TEST(SaveCommand, ShowAndWriteReportMissingAndDamagedFiles)
{
    test::TempDir dir;
    // Both streams are shared by the calls below and keep growing, so each check looks for a
    // phrase of its own.
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveShow(dir / "none.dat", out, err), 1);
    EXPECT_NE(err.str().find("no save file at"), std::string::npos);
    // This file exists but does not decode, which must read differently from a missing one.
    test::WriteFile(dir / "bad.dat", {0, 1, 2});
    EXPECT_EQ(RunSaveShow(dir / "bad.dat", out, err), 1);
    EXPECT_NE(err.str().find("bad.dat is not a save file"), std::string::npos);
    EXPECT_EQ(RunSaveWrite(dir / "none.json", dir / "x.dat", out, err), 1);
    EXPECT_NE(err.str().find("there is no file"), std::string::npos);
    // Checked before the successful write further down, which uses the same stream.
    EXPECT_TRUE(out.str().empty());

    // Writing over a save keeps the one it replaces.
    const auto previous = EncodeForCommand(test::FullRecord());
    test::WriteFile(dir / "save.dat", previous);
    std::ofstream(dir / "new.json") << SaveDataToJson(SaveData{});
    EXPECT_EQ(RunSaveWrite(dir / "new.json", dir / "save.dat", out, err), 0);
    EXPECT_EQ(test::ReadFile(dir / "save.dat.bak"), previous);
}
} // namespace
} // namespace gm
