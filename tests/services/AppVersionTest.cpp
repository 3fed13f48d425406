/*
 * Checks that the version is the one compiled in, that the build number comes from the first line
 * of BuildCommit.txt in the assets folder, and that the full version joins the two with a dot. The
 * build number is cached for the whole process, so the cache is cleared before each case and on
 * both sides of each fixture test. Without that, one case would see the answer of the one before.
 */
#include "services/AppVersion.h"

#include "support/EngineFixture.h"

#include <fstream>

namespace
{
class AppVersionTest : public EngineTest
{
protected:
    void SetUp() override
    {
        gm::AppVersion::ClearCache();
        std::filesystem::create_directories(engine.GetPaths().dataDir);
    }
    void TearDown() override
    {
        gm::AppVersion::ClearCache();
        EngineTest::TearDown();
    }
};

TEST(AppVersionTestPlain, VersionIsTheProjectVersion)
{
    EXPECT_EQ(gm::AppVersion::GetVersion(), GRAVEMAW_VERSION);
    EXPECT_FALSE(std::string(GRAVEMAW_VERSION).empty());
}

TEST_F(AppVersionTest, BuildNumberIsTheTrimmedFirstLineOrZero)
{
    // The engine's assets folder is beside the test executable; point it at a scratch folder.
    gm::EngineConfig config = Config();
    // Config() has just emptied the data folder again, so the assets folder can only be made after
    // it.
    config.paths.assetsDir = config.paths.dataDir / "assets";
    std::filesystem::create_directories(config.paths.assetsDir);
    gm::Engine local(config);

    // Recognised by its address and not by its text, so the comparisons below have to use this
    // same pointer.
    const char* const folder = "\x01"; // stands for a folder where the file should be
    const struct
    {
        const char* contents; // nullptr: no file
        const char* build;
    } cases[] = {
        {"a1b2c3d\nmore\nlines\n", "a1b2c3d"},
        {"  f00d  \r\nx", "f00d"},
        {"cafe\rnext", "cafe"},
        {"\xEF\xBB\xBF"
         "b0b\n",
         "b0b"},
        {nullptr, "0"},
        {folder, "0"},
    };
    for (const auto& c : cases)
    {
        gm::AppVersion::ClearCache();
        const auto file = config.paths.assetsDir / "BuildCommit.txt";
        // remove_all also clears a folder that has something in it, which the last case leaves
        // behind.
        std::filesystem::remove_all(file);
        if (c.contents == folder)
            std::filesystem::create_directories(file / "inside");
        else if (c.contents)
            std::ofstream(file, std::ios::binary) << c.contents;
        const std::string label = c.contents == folder ? "(a folder)" : c.contents ? c.contents : "(no file)";
        EXPECT_EQ(gm::AppVersion::GetBuildNumber(), c.build) << label;
        EXPECT_EQ(gm::AppVersion::GetFullVersion(), std::string(GRAVEMAW_VERSION) + "." + c.build) << label;
    }
    std::filesystem::remove_all(config.paths.assetsDir / "BuildCommit.txt");
    // Cached once read: a changed file is not read again.
    std::ofstream(config.paths.assetsDir / "BuildCommit.txt") << "beef\n";
    // The folder case ran last and cached "0"; with no ClearCache since, the new "beef" must not
    // show.
    EXPECT_EQ(gm::AppVersion::GetBuildNumber(), "0");
}

TEST(AppVersionTestPlain, TheBuildWritesTheFileBesideTheExecutable)
{
    std::ifstream in(std::filesystem::path(GRAVEMAW_BINARY_DIR) / "src" / "assets" / "BuildCommit.txt");
    ASSERT_TRUE(in) << "the build should have written assets/BuildCommit.txt";
    std::string first;
    std::getline(in, first);
    EXPECT_FALSE(first.empty());
}
} // namespace
