// The app's scenes seen from outside: a start where a player starts (the logo, then the menu
// after its ten seconds), direct starts for development, and an autoplay run that goes through
// the menu's play flow into a run, the same every time for the same seed.
#include "support/GravemawRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using gravemaw_run::Gravemaw;
using gravemaw_run::ReadText;

class SceneFlowApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("gravemaw-app-scenes-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The report after a headless run of `frames` frames in a data folder of its own.
    nlohmann::json Run(const std::string& args, int frames, const std::string& data = "d")
    {
        const auto report = dir / (data + ".json");
        const gravemaw_run::Outcome run =
            Gravemaw("--headless --seed 5 --frames " + std::to_string(frames) + " --data-dir " +
                     (dir / data).string() + " --report " + report.string() + " " + args);
        EXPECT_EQ(run.status, 0) << run.output;
        return nlohmann::json::parse(ReadText(report), nullptr, false);
    }
    std::filesystem::path dir;
};

TEST_F(SceneFlowApp, APlainStartShowsTheLogoForTenSecondsThenTheMenu)
{
    EXPECT_EQ(Run("", 290)["scene"], "LogoScene");
    EXPECT_EQ(Run("", 310, "later")["scene"], "MainMenu");
}

TEST_F(SceneFlowApp, SceneFlagsStartDirectly)
{
    const struct
    {
        const char* flag;
        const char* scene;
    } cases[] = {
        {"MainMenu", "MainMenu"}, {"GameScene", "GameScene"}, {"game", "GameScene"}, {"logo", "LogoScene"}};
    for (const auto& c : cases)
        EXPECT_EQ(Run(std::string("--scene ") + c.flag, 3, c.flag)["scene"], c.scene) << c.flag;
    const gravemaw_run::Outcome bad =
        Gravemaw("--headless --frames 3 --scene Nowhere --data-dir " + dir.string());
    EXPECT_EQ(WEXITSTATUS(bad.status), 2) << bad.output;
}

TEST_F(SceneFlowApp, AutoplayGoesThroughTheMenuIntoARunTheSameEachTime)
{
    const nlohmann::json first = Run("--autoplay", 600, "first");
    EXPECT_EQ(first["scene"], "GameScene");
    EXPECT_EQ(first["status"], "GameInProgress");
    EXPECT_GT(first["distance"].get<double>(), 0.0);
    EXPECT_EQ(Run("--autoplay", 600, "second"), first);

    std::vector<std::string> flow;
    std::istringstream lines(ReadText(dir / "first" / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);)
    {
        const std::string name = nlohmann::json::parse(line)["event"];
        if (name.find("launch") != std::string::npos || name.find("menu") != std::string::npos ||
            name.find("intro") != std::string::npos)
            flow.push_back(name.substr(std::string("gravemaw_event_").size()));
    }
    EXPECT_EQ(flow, (std::vector<std::string>{"launch", "main_menu_complete", "intro_movie_loaded",
                                              "intro_movie_skipped"}));
}
} // namespace
