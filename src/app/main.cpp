// Gravemaw: parse the command line, make the engine, register the scenes, then either
// run headless, render a screenshot, open the window, or work on a save file.
#include "app/AutoPlayer.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/ReplayHeader.h"
#include "app/RunReport.h"
#include "app/ServiceSetup.h"
#include "app/StartScene.h"
#include "persistence/SaveCommand.h"
#include "platform/AssetBaker.h"
#include "platform/Engine.h"
#include "platform/InputRecorder.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/Window.h"
#include "run/GameManager.h"
#include "scenes/GameScene.h"
#include "scenes/WeaponCatalogue.h"
#include "scenes/art/AppIcon.h"
#include "services/AppVersion.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>

int main(int argc, char** argv)
{
    int exitCode = 0;
    auto options = gm::app::ParseOptions(argc, argv, exitCode);
    if (!options)
        return exitCode;
    gm::log::SetLevel(options->logLevel);

    gm::EngineConfig config;
    if (!options->dataDir.empty())
        config.paths.dataDir = options->dataDir;
    config.seed = options->seedGiven
                      ? options->seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());

    const auto saveFile = options->saveFile.empty() ? config.paths.dataDir / "save.dat" : options->saveFile;
    if (options->command == gm::app::Command::Icon)
    {
        std::string why;
        if (!gm::WritePng(options->icon, gm::art::AppIcon(256), &why))
        {
            std::cerr << "gravemaw: --icon: " << why << "\n";
            return 1;
        }
        return 0;
    }
    if (options->command == gm::app::Command::SaveShow)
        return gm::RunSaveShow(saveFile, std::cout, std::cerr);
    if (options->command == gm::app::Command::SaveWrite)
        return gm::RunSaveWrite(options->jsonFile, saveFile, std::cout, std::cerr);

    // A bad script is refused before any frame runs, and so is a recorded game this build
    // would play differently.
    std::optional<gm::InputScript> script;
    if (!options->input.empty())
    {
        std::string why;
        script = gm::InputScript::Load(options->input.string(), why);
        if (!script)
        {
            std::cerr << "gravemaw: --input " << why << "\n";
            return 2;
        }
        std::ifstream in(options->input);
        const auto replay = gm::app::ReadReplayHeader(in, why);
        if (!why.empty())
        {
            std::cerr << "gravemaw: --input " << options->input.string() << ", " << why << "\n";
            return 2;
        }
        if (replay)
        {
            const std::string version = gm::AppVersion::GetFullVersion();
            if (replay->version != version)
            {
                std::cerr << "gravemaw: --input " << options->input.string() << " was recorded by gravemaw "
                          << replay->version << ", and this is gravemaw " << version
                          << ", which would play it differently\n";
                return 2;
            }
            if (options->seedGiven && options->seed != replay->seed)
            {
                std::cerr << "gravemaw: --seed " << options->seed << " is not the seed " << replay->seed
                          << " " << options->input.string() << " was recorded with\n";
                return 2;
            }
            config.seed = replay->seed;
            if (!options->sceneGiven && !replay->scene.empty())
                options->scene = replay->scene;
            if (!options->frames && replay->frames && *replay->frames >= 1 && *replay->frames <= 100000000)
                options->frames = static_cast<int>(*replay->frames);
        }
    }
    // The recording starts with what it takes to play it again.
    std::ofstream recordFile;
    if (!options->record.empty())
    {
        recordFile.open(options->record, std::ios::out | std::ios::trunc);
        if (!recordFile)
        {
            std::cerr << "gravemaw: --record: cannot write " << options->record.string() << "\n";
            return 2;
        }
        gm::app::WriteReplayHeader(recordFile,
                                   {gm::AppVersion::GetFullVersion(), config.seed, options->scene, {}});
    }
    std::optional<gm::InputRecorder> recorder;
    auto writeReport = [&](int rc)
    {
        if (recorder)
            gm::app::WriteReplayEnd(recordFile, recorder->FramesSeen());
        std::string why;
        if (!options->report.empty() && !gm::app::WriteRunReport(options->report, why))
        {
            std::cerr << "gravemaw: " << why << "\n";
            return rc == 0 ? 1 : rc;
        }
        return rc;
    };

    if (std::string why; !gm::app::CheckGameData(why))
    {
        std::cerr << "gravemaw: the game's data is not sound:\n" << why;
        return 1;
    }
    // A data folder that cannot be made costs the saves, not the game: the player is told on
    // screen when progress cannot be saved.
    config.paths.EnsureDataDir();
    // The file a player attaches to a bug report; a folder that cannot take it costs only the file.
    if (std::string why; !gm::log::LogToFile(config.paths.dataDir / "gravemaw.log",
                                             "Gravemaw " GRAVEMAW_VERSION " starts", &why))
        gm::log::Warn("Logging to the terminal only: {}", why);
    // A window shows its first frame before the sounds and pictures of the run are all made:
    // the baker makes them meanwhile. Headless runs and screenshots make only what they use.
    std::optional<gm::AssetBaker> baker;
    if (!options->headless && options->screenshot.empty())
        baker.emplace();
    gm::Engine engine(config);
    gm::app::InstallServices(engine, *options);
    if (!options->startWeapon.empty())
        gm::WeaponCatalogue::SetStartWeapon(options->startWeapon);
    gm::RegisterScenes(engine.Scenes());
    engine.Scenes().BuildNow(gm::app::StartSceneName(options->scene));

    gm::app::AutoPlayer autoPlayer;
    if (options->novice)
        autoPlayer.PlayAsNovice();
    gm::IInputBackend* assist = options->autoplay ? &autoPlayer : nullptr;
    // Headless and screenshot runs have no device input: the script is the input. In a window
    // it plays on top of the devices (the built-in player, if asked for, takes that place).
    if (script)
    {
        if (options->headless || !options->screenshot.empty())
            engine.GetInput().SetBackend(&*script);
        else if (!options->autoplay)
            assist = &*script;
    }
    // Polled last, the recorder writes what the game sees: devices, script and built-in player.
    if (recordFile.is_open())
        assist = &recorder.emplace(recordFile, assist);
    engine.GetInput().SetAssistBackend(assist);

    if (options->headless)
    {
        if (!options->frames)
        {
            std::cerr << "gravemaw: --headless needs --frames N (the number of frames to run)\n";
            return 2;
        }
        return writeReport(gm::app::RunHeadless(engine, *options->frames, std::cout));
    }
    if (!options->screenshot.empty())
    {
        std::string error;
        if (!gm::RenderScreenshot(engine, options->frames.value_or(90), options->screenshot, &error))
        {
            std::cerr << "gravemaw: " << error << "\n";
            return 1;
        }
        return writeReport(0);
    }

    gm::WindowOptions window;
    window.fullscreen = options->fullscreen;
    window.maxFrames = options->frames.value_or(0);
    // Losing focus mid-run pauses, as a phone does when a call comes in.
    window.onFocusLost = []
    {
        if (gm::GameManager* game = gm::GameManager::Registered();
            game && game->Status == gm::GameManager::GameStatus::GameInProgress)
            game->Pause();
    };
    std::string error;
    const int rc = gm::RunWindowed(engine, window, &error);
    if (rc != 0)
        std::cerr << error << "\n";
    return writeReport(rc);
}
