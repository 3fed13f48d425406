// The first-run hints and the banner, seen from outside in --report's HUD texts: what a new
// data folder's first run shows, what a later run no longer shows, the key names of a
// remapped table, and the mini boss's banner in an autoplayed game.
#include "support/GravemawRun.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace
{
using gravemaw_run::Gravemaw;
using gravemaw_run::ReadText;

constexpr const char* kHint = "HUD/HudCanvas/Root/Hint";
constexpr const char* kBanner = "HUD/HudCanvas/Root/Banner";

class FirstRunHintsApp : public ::testing::Test
{
protected:
    // The HUD texts at the end of a headless game in the data folder `data`.
    nlohmann::json Hud(const std::string& data, const std::string& args)
    {
        const std::filesystem::path report = dir / (data + ".json");
        const auto run = Gravemaw("--headless --log-level off --scene GameScene --seed 5 --data-dir " +
                                  (dir / data).string() + " --report " + report.string() + " " + args);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
        return nlohmann::json::parse(ReadText(report))["hud"];
    }
    static std::string Text(const nlohmann::json& hud, const char* key)
    {
        return hud.contains(key) ? hud[key].get<std::string>() : std::string();
    }
    gm::test::TempDir dir;
};

TEST_F(FirstRunHintsApp, ANewDataFolderShowsTheLiftHintAndALaterRunDoesNot)
{
    EXPECT_EQ(Text(Hud("d", "--frames 150"), kHint), "Hold SPACE to fly");
    // The same game again gives the same report: reading the hints writes nothing.
    EXPECT_EQ(Text(Hud("d", "--frames 150"), kHint), "Hold SPACE to fly");

    const std::filesystem::path lift = dir / "lift.txt";
    std::ofstream(lift) << "150 down Left\n200 up Left\n";
    Hud("d", "--frames 210 --input " + lift.string());
    EXPECT_EQ(Text(Hud("d", "--frames 150"), kHint), "I / K to aim") << "lifting was learned";
    EXPECT_EQ(Text(Hud("fresh", "--frames 150"), kHint), "Hold SPACE to fly") << "another player's folder";
}

TEST_F(FirstRunHintsApp, ARemappedLiftKeyIsNamedInTheHint)
{
    std::filesystem::create_directories(dir / "d" / "settings");
    std::ofstream(dir / "d" / "settings" / "controls.json") << R"({
        "bindings": {"lift": {"keys": [108, 119], "pad": 0}, "pause": {"keys": [27, 112], "pad": 6},
                     "confirm": {"keys": [13, 106], "pad": 1}, "aim_up": {"keys": [105, 0], "pad": 11},
                     "aim_down": {"keys": [107, 0], "pad": 12}},
        "reduce_shake": false, "reduce_flashes": false, "text_scale": 100})";
    EXPECT_EQ(Text(Hud("d", "--frames 150"), kHint), "Hold L to fly");
}

TEST_F(FirstRunHintsApp, TheFirstMiniBossIsExplainedWhileItHoldsTheWorld)
{
    EXPECT_EQ(Text(Hud("d", "--frames 1480 --autoplay"), kBanner),
              "Mini boss! Destroy it before the infection takes over");
}
} // namespace
