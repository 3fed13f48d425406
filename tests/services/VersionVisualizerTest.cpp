/*
 * Checks that the version component fills the text beside it with the app version, a dot and the
 * commit read from the build file in the assets folder.
 */
#include "services/VersionVisualizer.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/AppVersion.h"
#include "support/EngineFixture.h"

#include <fstream>

namespace
{
class VersionVisualizerTest : public EngineTest
{
protected:
    void TearDown() override
    {
        // The version is cached in static state that outlives the engine, so the next test would
        // otherwise see this commit.
        gm::AppVersion::ClearCache();
        EngineTest::TearDown();
    }
};

TEST_F(VersionVisualizerTest, ShowsTheFullVersionInItsText)
{
    gm::EngineConfig config = Config();
    config.paths.assetsDir = config.paths.dataDir / "assets";
    std::filesystem::create_directories(config.paths.assetsDir);
    std::ofstream(config.paths.assetsDir / "BuildCommit.txt") << " 9f8e7d \nrest\n";
    gm::Engine local(config);
    gm::AppVersion::ClearCache();

    gm::GameObject& label = local.ActiveScene().CreateObject("Version");
    auto& text = label.AddComponent<gm::ui::Text>();
    label.AddComponent<gm::VersionVisualizer>();
    EXPECT_EQ(text.GetText(), gm::AppVersion::GetVersion() + ".9f8e7d");
}
} // namespace
