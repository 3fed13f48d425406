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
    EXPECT_EQ(gm::AppVersion::GetVersion(), "0.1.0");
}

TEST_F(AppVersionTest, BuildNumberIsTheTrimmedFirstLineOrZero)
{
    // The engine's assets folder is beside the test executable; point it at a scratch folder.
    gm::EngineConfig config = Config();
    config.paths.assetsDir = config.paths.dataDir / "assets";
    std::filesystem::create_directories(config.paths.assetsDir);
    gm::Engine local(config);

    const struct
    {
        const char* contents; // nullptr: no file
        const char* build;
    } cases[] = {
        {"a1b2c3d\nmore\nlines\n", "a1b2c3d"},
        {"  f00d  \r\nx", "f00d"},
        {"cafe\rnext", "cafe"},
        {nullptr, "0"},
    };
    for (const auto& c : cases)
    {
        gm::AppVersion::ClearCache();
        const auto file = config.paths.assetsDir / "BuildCommit.txt";
        std::filesystem::remove(file);
        if (c.contents)
            std::ofstream(file, std::ios::binary) << c.contents;
        EXPECT_EQ(gm::AppVersion::GetBuildNumber(), c.build) << (c.contents ? c.contents : "(no file)");
        EXPECT_EQ(gm::AppVersion::GetFullVersion(), std::string("0.1.0.") + c.build);
    }
    // Cached once read: a changed file is not read again.
    std::ofstream(config.paths.assetsDir / "BuildCommit.txt") << "beef\n";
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
