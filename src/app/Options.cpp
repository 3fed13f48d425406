#include "app/Options.h"

#include "app/StartScene.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace gm::app
{
std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode)
{
    Options o;
    CLI::App cli{"Gravemaw: a security robot with a jet pack runs through a zombie city.", "gravemaw"};
    cli.option_defaults()->always_capture_default();
    cli.add_option("--data-dir", o.dataDir,
                   "Folder for saves, settings and analytics (default: the per-user data folder)");
    cli.add_option("--seed", o.seed, "Seed of the random source (default: from the clock)")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--headless", o.headless,
                 "Run without a window or audio device; prints the run's state at the end");
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::Range(1, 100000000));
    cli.add_flag("--autoplay", o.autoplay, "Let a simple built-in player play (soak runs, demos)");
    cli.add_option("--screenshot", o.screenshot, "Render offscreen and write the last frame as a PNG");
    cli.add_option("--report", o.report, "After the last frame, write the run's state to this file as JSON");
    cli.add_option("--input", o.input, "Replay scripted input: one 'FRAME EVENT ARGS' a line")
        ->check(CLI::ExistingFile);
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));

    cli.add_option("--scene", o.scene,
                   "Start in this scene: logo (where a player starts), MainMenu, GameScene (or game), or "
                   "services (the platform services panel)")
        ->check(CLI::IsMember(std::vector<std::string>(std::begin(kSceneChoices), std::end(kSceneChoices))));
    cli.add_option("--ads", o.ads,
                   "Sandbox adverts: ok, not-ready, fail (error once started) or off (not initialised)")
        ->check(CLI::IsMember({"ok", "not-ready", "fail", "off"}));

    CLI::App* save = cli.add_subcommand("save", "Read or write a save file");
    save->require_subcommand(1);
    CLI::App* show = save->add_subcommand("show", "Print a save file as JSON");
    show->add_option("FILE", o.saveFile, "The save file (default: the player's save.dat)");
    CLI::App* write = save->add_subcommand("write", "Write a save file from JSON");
    write->add_option("JSON_FILE", o.jsonFile, "The JSON to read")->required()->check(CLI::ExistingFile);
    write->add_option("FILE", o.saveFile, "The save file to write (default: the player's save.dat)");

    try
    {
        cli.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        // --help ends well; every bad flag or value ends with 2, whatever the parser numbers it.
        exitCode = cli.exit(e) == 0 ? 0 : 2;
        return std::nullopt;
    }
    o.seedGiven = cli.count("--seed") > 0;
    if (show->parsed())
        o.command = Command::SaveShow;
    else if (write->parsed())
        o.command = Command::SaveWrite;
    if (o.headless && !o.screenshot.empty())
    {
        std::cerr << "gravemaw: --headless and --screenshot cannot be used together\n";
        exitCode = 2;
        return std::nullopt;
    }
    exitCode = 0;
    return o;
}
} // namespace gm::app
