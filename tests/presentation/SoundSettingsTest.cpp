/*
 * Checks how the sound switches are stored on disk and what loading does with files it cannot use.
 * Writes may be queued, so the path helper flushes them before handing out the path, and checks on
 * the disk see the finished state. Loading either takes both switches or leaves the current ones
 * as they were. The last test uses the settings file class directly to show which folder and file
 * names are accepted.
 */
#include "AudioFixture.h"
#include "platform/files/SettingsFile.h"
#include "platform/files/WriteBehind.h"
#include "support/LogCapture.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace
{
class SoundSettingsTest : public AudioTest
{
protected:
    // Where the settings are, once what the game left to be written is on the disk.
    std::filesystem::path File() const
    {
        gm::WriteBehind::Shared().Flush();
        return engine.GetPaths().dataDir / "Quillbrooke" / "sound.settings";
    }
};

TEST_F(SoundSettingsTest, SwitchesAreWrittenToTheFileAndReadBack)
{
    Sound().MusicOff();
    Sound().SfxOff();
    ASSERT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(Sound().SoundSettingsFile().Path(), File());

    // Replaces the switches in memory, so that the values checked after loading have to come from
    // the file.
    Sound().Settings = gm::SoundSettings{};
    Sound().LoadSoundSettings();
    EXPECT_FALSE(Sound().Settings.MusicOn);
    EXPECT_FALSE(Sound().Settings.SfxOn);

    // Removes the stored file but does not touch the switches in memory.
    Sound().ResetSoundSettings();
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(Sound().Settings.MusicOn) << "resetting deletes the file only";
}

TEST_F(SoundSettingsTest, AnUnusableFileKeepsTheCurrentSettings)
{
    // Leading spaces are valid JSON whitespace, so the text would parse. It is the size, just over
    // kMaxBytes, that makes it unusable.
    const std::string big =
        std::string(gm::SettingsFile::kMaxBytes, ' ') + R"({"MusicOn": false, "SfxOn": false})";
    const struct
    {
        const char* what;
        const char* contents; // nullptr: no file
        bool directory;       // a folder where the file should be
        bool logged;
        bool loads; // {"MusicOn": false, "SfxOn": true} is taken
    } cases[] = {
        {"missing", nullptr, false, false, false},
        {"not JSON", "MusicOn=false", false, true, false},
        {"cut short", R"({"MusicOn": false, "Sf)", false, true, false},
        {"a switch missing", R"({"MusicOn": false})", false, true, false},
        {"a switch of the wrong type", R"({"MusicOn": "no", "SfxOn": true})", false, true, false},
        {"not an object", "[false, true]", false, true, false},
        {"oversized", big.c_str(), false, true, false},
        {"unreadable", nullptr, true, true, false},
        {"good", R"({"MusicOn": false, "SfxOn": true})", false, false, true},
    };
    gm::SoundManager& sound = Sound();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The unreadable row leaves a directory at this path, so remove_all is used, which takes
        // away files and directories alike. The parent folder is then made sure of, because the
        // stream below does not create folders.
        std::filesystem::remove_all(File());
        std::filesystem::create_directories(File().parent_path());
        if (c.contents)
            std::ofstream(File(), std::ios::binary) << c.contents;
        // A directory in place of the file exists but cannot be read as one, which separates a
        // failed read from a missing file.
        if (c.directory)
            std::filesystem::create_directories(File());
        // The opposite of what the good row stores, so either switch shows whether the file was
        // taken. The row with only MusicOn would also reveal a half-applied load.
        sound.Settings = {true, false};

        // Starts capturing after the row's file has been set up, just before the load whose
        // warnings are counted.
        gm::test::LogCapture log;
        sound.LoadSoundSettings();
        // A missing file is passed over silently; each of the other unusable ones gives exactly
        // one warning.
        EXPECT_EQ(log.Lines("warning").size(), c.logged ? 1u : 0u);
        if (c.loads)
        {
            EXPECT_FALSE(sound.Settings.MusicOn);
            EXPECT_TRUE(sound.Settings.SfxOn);
        }
        else
        {
            EXPECT_TRUE(sound.Settings.MusicOn);
            EXPECT_FALSE(sound.Settings.SfxOn);
        }
    }
}

TEST_F(SoundSettingsTest, SettingsFilesStayInsideTheDataFolder)
{
    const std::filesystem::path data = engine.GetPaths().dataDir;
    // An empty folder puts the file directly in the data folder, but an empty file name is
    // refused. An absolute folder is refused as well: joining paths with an absolute right-hand
    // side would discard the data folder.
    const struct
    {
        const char* folder;
        const char* file;
        bool valid;
    } cases[] = {
        {"Quillbrooke", "sound.settings", true},
        {"", "sound.settings", true},
        {"a/b", "c.settings", true},
        {"../elsewhere", "sound.settings", false},
        {"Quillbrooke", "../../x", false},
        {"/etc", "passwd", false},
        {"Quillbrooke", "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.folder) + " | " + c.file);
        gm::test::LogCapture quiet;
        const gm::SettingsFile file(data, c.folder, c.file);
        EXPECT_EQ(file.IsValid(), c.valid);
        // Validity, writing and reading have to agree: a refused name neither writes nor reads
        // anything.
        EXPECT_EQ(file.Write(nlohmann::json{{"x", 1}}), c.valid);
        nlohmann::json back;
        EXPECT_EQ(file.Read(back) == gm::SettingsFile::ReadResult::Read, c.valid);
        if (c.valid)
        {
            EXPECT_EQ(back, (nlohmann::json{{"x", 1}}));
            EXPECT_TRUE(file.Delete());
            // After deletion a read reports Missing, which callers can tell apart from a
            // successful read.
            EXPECT_EQ(file.Read(back), gm::SettingsFile::ReadResult::Missing);
        }
    }
}
} // namespace
