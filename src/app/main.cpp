// Gravemaw: parse the command line, take the data folder, make the engine with its services and
// scenes, wire the input (devices, a script, the built-in player, the recorder), then run
// headless, render a screenshot or open the window, and write the report.
#include "app/AutoPlayer.h"
#include "app/FileCommands.h"
#include "app/FolderLock.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/RunReport.h"
#include "app/ServiceSetup.h"
#include "app/StartScene.h"
#include "app/WindowedGame.h"
#include "platform/AssetBaker.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolderLock.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlKeyNames.h"
#include "platform/sdl/Window.h"
#include "scenes/GameScene.h"
#include "scenes/StoreCatalogue.h"
#include "scenes/WeaponCatalogue.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

namespace
{
// What a game holds while it runs, made in this order. It lives on the heap rather than in
// main's frame: in a browser the window's frames run from the page's callbacks after that
// frame is gone.
struct Session
{
    std::optional<gm::app::Options> options;
    gm::EngineConfig config;
    gm::DataFolderLock folderLock;
    std::string why;
    std::optional<gm::InputScript> script;
    gm::app::GameRecording recording;
    std::optional<gm::AssetBaker> baker;
    std::optional<gm::Engine> engine;
    std::optional<gm::app::AutoPlayer> autoPlayer;
    std::optional<gm::WindowTally> windowTally;
};
} // namespace

int main(int argc, char** argv)
{
    auto owner = std::make_unique<Session>();
    Session* session = owner.get();
    int exitCode = 0;
    auto& options = session->options;
    options = gm::app::ParseOptions(argc, argv, exitCode);
    if (!options)
        return exitCode;
    gm::log::SetLevel(options->logLevel);

    gm::EngineConfig& config = session->config;
    if (!options->dataDir.empty())
        config.paths.dataDir = options->dataDir;
    config.seed = options->seedGiven
                      ? options->seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (options->command != gm::app::Command::Play)
        return gm::app::RunFileCommand(*options, config.paths.dataDir / "save.dat");

    // One game per data folder: two would write one save.dat and the last writer would win. A
    // data folder that cannot be made costs the saves, not the game: the player is told on
    // screen when progress cannot be saved.
    const bool windowed = !options->headless && options->screenshot.empty();
    config.paths.EnsureDataDir();
    if (const int rc = gm::app::LockDataFolder(session->folderLock, config.paths.dataDir, windowed))
        return rc;

    // A bad script is refused before any frame runs, and so is a recorded game this build
    // would play differently; a recording starts with what it takes to play it again.
    std::string& why = session->why;
    std::optional<gm::InputScript>& script = session->script;
    if (!options->input.empty() && !(script = gm::app::LoadInputScript(*options, config.seed, why)))
    {
        std::cerr << "gravemaw: " << why << "\n";
        return 2;
    }
    gm::app::GameRecording& recording = session->recording;
    if (!options->record.empty() && !recording.Open(*options, config.seed, why))
    {
        std::cerr << "gravemaw: " << why << "\n";
        return 2;
    }
    auto& windowTally = session->windowTally;
    auto finish = [&](int rc)
    {
        recording.Finish();
        if (!options->report.empty() &&
            !gm::app::WriteRunReport(options->report, why, windowTally ? &*windowTally : nullptr))
        {
            std::cerr << "gravemaw: " << why << "\n";
            return rc == 0 ? 1 : rc;
        }
        return rc;
    };
    if (!gm::app::CheckGameData(why))
    {
        std::cerr << "gravemaw: the game's data is not sound:\n" << why;
        return 1;
    }

    // The log file is the one a player attaches to a bug report; a folder that cannot take it
    // costs only the file.
    if (!gm::log::LogToFile(config.paths.dataDir / "gravemaw.log", "Gravemaw " GRAVEMAW_VERSION " starts",
                            &why))
        gm::log::Warn("Logging to the terminal only: {}", why);
    // A window shows its first frame before the sounds and pictures of the run are all made:
    // the baker makes them meanwhile. Headless runs and screenshots make only what they use.
    if (windowed)
        session->baker.emplace();
    gm::Engine& engine = session->engine.emplace(config);
    // Keys are named as the keyboard names them in every mode, so the hints of a headless run
    // read as a player in a window sees them.
    gm::InstallSdlKeyNames();
    gm::app::InstallServices(engine, *options);
    if (!options->startWeapon.empty())
        gm::WeaponCatalogue::SetStartWeapon(options->startWeapon);
    gm::StoreCatalogue::SetStartBoost(options->startBoost);
    gm::RegisterScenes(engine.Scenes());
    engine.Scenes().BuildNow(gm::app::StartSceneName(options->scene));

    // Without a window the script is the only input; in a window it plays on top of the
    // devices, unless the built-in player takes that place. Polled last, the recorder writes
    // what the game sees.
    gm::app::AutoPlayer& autoPlayer = session->autoPlayer.emplace();
    if (options->novice)
        autoPlayer.PlayAsNovice();
    gm::IInputBackend* assist = options->autoplay ? &autoPlayer : nullptr;
    if (script && !windowed)
        engine.GetInput().SetBackend(&*script);
    else if (script && !options->autoplay)
        assist = &*script;
    engine.GetInput().SetAssistBackend(recording.Wrap(assist));

    if (options->headless)
    {
        if (!options->frames)
        {
            std::cerr << "gravemaw: --headless needs --frames N (the number of frames to run)\n";
            return 2;
        }
        return finish(gm::app::RunHeadless(engine, *options->frames, std::cout));
    }
    if (!options->screenshot.empty())
    {
        if (!gm::RenderScreenshot(engine, options->frames.value_or(90), options->screenshot, &why))
        {
            std::cerr << "gravemaw: " << why << "\n";
            return 1;
        }
        return finish(0);
    }

    // The session is let go of for the window's run and taken back after it: a browser's run
    // never comes back here, and what it drives must outlive this frame.
    Session* held = owner.release();
    const int rc = gm::app::RunWindowedGame(engine, *options, why, windowTally.emplace());
    owner.reset(held);
    if (rc != 0)
        std::cerr << why << "\n";
    return finish(rc);
}
