/*
 * Turns the command line into an Options value, or into one line of error text and an exit code.
 * ParseOptions declares the flags to CLI11 and gives those that take a value a check built by
 * Expect, which also notes the expected value in a table. When parsing fails, OneLine uses the
 * parser's error type and that table to word the message. After a successful parse come the steps
 * the parser cannot do itself: which options were given, which command runs and which flags
 * exclude each other.
 */
#include "app/Options.h"

#include "app/StartScene.h"
#include "scenes/StoreCatalogue.h"
#include "scenes/WeaponCatalogue.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <map>
#include <sstream>

namespace gm::app
{
namespace
{
// What each flag that takes a value expects, in the words of its error line.
using Expectations = std::map<std::string, std::string, std::less<>>;

std::string Quoted(const std::string& value)
{
    return "'" + value + "'";
}

// A check whose failure reads "expected <what>, got '<value>'" (CLI11 puts the flag in front).
CLI::Validator Expect(Expectations& expectations, const std::string& flag, const std::string& what,
                      std::function<bool(const std::string&)> ok)
{
    // Noted here as well because a flag given without its value fails before the check can run;
    // OneLine then looks the wording up by flag.
    expectations[flag] = what;
    // CLI11 takes an empty string as a pass and other text as the error. The wording is captured
    // by value, since the validator is used long after this call returns.
    return CLI::Validator(
        [what, ok = std::move(ok)](std::string& value) -> std::string
        { return ok(value) ? std::string() : "expected " + what + ", got " + Quoted(value); },
        "");
}

template <typename T> std::function<bool(const std::string&)> WholeNumber(T low, T high)
{
    // The whole text must be the number: "12abc" stops before the end and is refused, as are a
    // leading space or plus sign. A number too large for T fails through `ec` instead of wrapping,
    // and an unsigned T takes no minus sign.
    return [low, high](const std::string& text)
    {
        T n{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        return ec == std::errc() && end == text.data() + text.size() && !text.empty() && n >= low &&
               n <= high;
    };
}

std::function<bool(const std::string&)> OneOf(std::vector<std::string> choices)
{
    // The list moves into the returned function, which outlives this call.
    return [choices = std::move(choices)](const std::string& text)
    { return std::find(choices.begin(), choices.end(), text) != choices.end(); };
}

std::string Choices(const std::vector<std::string>& choices)
{
    // The last of several choices is joined with "or": ok, not-ready, fail, off becomes "one of
    // ok, not-ready, fail or off". A single choice gets no joiner.
    std::string out = "one of ";
    for (std::size_t i = 0; i < choices.size(); ++i)
        out += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return out;
}

std::function<bool(const std::string&)> NotEmpty()
{
    return [](const std::string& text) { return !text.empty(); };
}

// The words of a message, in order.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The parser's own message (some span lines) as the one line a player reads.
std::string OneLine(const CLI::Error& e, const Expectations& expectations)
{
    std::string what = e.what();
    std::replace(what.begin(), what.end(), '\n', ' ');
    // A failed check already carries the flag and the text from Expect, so it needs no rewording.
    // The error types below are told apart by class, because their own messages are written for
    // programmers.
    if (dynamic_cast<const CLI::ValidationError*>(&e))
        return what;
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) || dynamic_cast<const CLI::ConversionError*>(&e))
    {
        // The flag is the message's first word that is one.
        for (std::string word : Words(what))
        {
            if (word.rfind("--", 0) != 0)
                continue;
            // The parser may put a colon right after the flag; "--seed:" has to become "--seed" to
            // match its key in the table.
            if (!word.empty() && word.back() == ':')
                word.pop_back();
            if (const auto it = expectations.find(word); it != expectations.end())
                return word + ": expected " + it->second + ", got nothing";
            // Each "--" option that takes a value is entered in the table by its Expect call, so a
            // flag not found there is a plain switch that was given a value. A new option with a
            // value needs an Expect call too, or its errors end up here.
            return word + ": takes no value";
        }
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e))
    {
        // The parser lists what is left from the end; the first of it is what the player mistyped.
        const auto words = Words(what.substr(what.find(':') + 1));
        // If the message has no colon, `find` returns npos and adding 1 wraps to 0, so the whole
        // message is split into words.
        return (words.empty() ? std::string("?") : words.back()) +
               ": not a flag or command gravemaw knows (see gravemaw --help)";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&e))
    {
        // Two things can be required: the JSON file of save write, recognised by its name in the
        // message, and a subcommand after save. Renaming the JSON_FILE argument means changing
        // this text as well.
        if (what.find("JSON_FILE") != std::string::npos)
            return "save write: expected JSON_FILE, the JSON to write the save from";
        return "save: expected show or write (see gravemaw --help)";
    }
    return what;
}
} // namespace

std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode)
{
    // The parser writes straight into the members of `o`, and the error handlers below read
    // `expects`, so both are declared outside the try block.
    Options o;
    Expectations expects;
    CLI::App cli{"Gravemaw: a security robot with a jet pack runs through a zombie city.", "gravemaw"};
    // Options copy these defaults when they are added, so this has to come before the first
    // add_option for the help to show their default values.
    cli.option_defaults()->always_capture_default();
    cli.add_option("--data-dir", o.dataDir,
                   "Folder for saves, settings and analytics (default: the per-user data folder)")
        ->check(Expect(expects, "--data-dir", "a folder", NotEmpty()));
    // The help would show the member's initial 0 as the default; default_str replaces it with
    // "random".
    cli.add_option("--seed", o.seed, "Seed of the random source (default: random, from the clock)")
        ->check(Expect(expects, "--seed", "a whole number from 0 to 18446744073709551615",
                       WholeNumber<uint64_t>(0, UINT64_MAX)))
        ->default_str("random");
    cli.add_flag("--headless", o.headless,
                 "Run without a window or audio device; prints the run's state at the end");
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(Expect(expects, "--frames", "a whole number from 1 to 100000000",
                       WholeNumber<int>(1, 100000000)));
    cli.add_flag("--autoplay", o.autoplay, "Let a simple built-in player play (soak runs, demos)");
    cli.add_flag("--novice", o.novice,
                 "With --autoplay: the built-in player reacts late and aims only at what is close");
    cli.add_option("--screenshot", o.screenshot, "Render offscreen and write the last frame as a PNG")
        ->check(Expect(expects, "--screenshot", "a PNG file to write", NotEmpty()));
    cli.add_option("--report", o.report, "After the last frame, write the run's state to this file as JSON")
        ->check(Expect(expects, "--report", "a file to write", NotEmpty()));
    cli.add_option("--input", o.input,
                   "Replay scripted input (one 'FRAME EVENT ARGS' a line) or a game --record wrote")
        ->check(Expect(expects, "--input", "an input script file that exists",
                       [](const std::string& path)
                       {
                           // With an error code, is_regular_file returns false for a path it
                           // cannot examine instead of throwing out of the parser.
                           std::error_code ec;
                           return !path.empty() && std::filesystem::is_regular_file(path, ec);
                       }));
    cli.add_option("--record", o.record,
                   "Write the seed and every input event to this file as they happen, for --input")
        ->check(Expect(expects, "--record", "a file to write", NotEmpty()));
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    // Parsed into a local string first, so that an absent flag stays distinct from both choices
    // and the player's setting can decide.
    std::string fps;
    const std::vector<std::string> rates = {"display", "30"};
    cli.add_option("--fps", fps,
                   "Window frames: display (every refresh of the display, the default setting) or 30 (the "
                   "game's own steps only)")
        ->check(Expect(expects, "--fps", "display or 30", OneOf(rates)));
    const std::vector<std::string> levels = {"trace", "debug", "info", "warn", "error", "off"};
    cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
        ->check(Expect(expects, "--log-level", Choices(levels), OneOf(levels)));

    // The check and its error text both come from kSceneChoices, but the help text below is
    // written by hand and must follow a change to that list.
    const std::vector<std::string> scenes(std::begin(kSceneChoices), std::end(kSceneChoices));
    cli.add_option("--scene", o.scene,
                   "Start in this scene: logo (where a player starts), MainMenu, GameScene (or game), or "
                   "services (the platform services panel)")
        ->check(Expect(expects, "--scene", Choices(scenes), OneOf(scenes)));
    const std::vector<std::string> ads = {"ok", "not-ready", "fail", "off"};
    cli.add_option("--ads", o.ads,
                   "Sandbox adverts: ok, not-ready, fail (error once started) or off (not initialised)")
        ->check(Expect(expects, "--ads", Choices(ads), OneOf(ads)));

    // Copied from the catalogue's string views into the strings that the check helpers take. Names
    // come from the catalogue, so its entries are accepted without a second list here.
    std::vector<std::string> weapons;
    for (std::string_view name : WeaponCatalogue::Names())
        weapons.emplace_back(name);
    cli.add_option("--start-weapon", o.startWeapon,
                   "Developer runs: every run starts with this weapon at tier 1 (SCG, the coin gun, pays for "
                   "each shot with saved coins)")
        ->check(Expect(expects, "--start-weapon", Choices(weapons), OneOf(weapons)));

    const std::vector<std::string> boosts = StoreCatalogue::BoostIds();
    cli.add_option("--start-boost", o.startBoost,
                   "Developer runs: every run starts with this boost, free (for balance measurements)")
        ->check(Expect(expects, "--start-boost", Choices(boosts), OneOf(boosts)));

    cli.add_option("--icon", o.icon,
                   "Write the game's 256x256 icon to this PNG file and stop (for packaging)")
        ->check(Expect(expects, "--icon", "a PNG file to write", NotEmpty()));

    CLI::App* save = cli.add_subcommand("save", "Read or write a save file: save show, save write");
    // Exactly one of show and write must follow; a bare "save" raises the RequiredError that
    // OneLine words.
    save->require_subcommand(1);
    CLI::App* show = save->add_subcommand("show", "Print a save file as JSON");
    show->add_option("FILE", o.saveFile, "The save file (default: the player's save.dat)");
    CLI::App* write = save->add_subcommand("write", "Write a save file from JSON");
    // Positional arguments fill in the order they are added, so the JSON file comes before the
    // optional save file.
    write->add_option("JSON_FILE", o.jsonFile, "The JSON to read")
        ->required()
        ->check(Expect(expects, "JSON_FILE", "a JSON file that exists",
                       [](const std::string& path)
                       {
                           std::error_code ec;
                           return std::filesystem::is_regular_file(path, ec);
                       }));
    // Shares its member with the FILE of show; as only one of the two subcommands can run, they
    // never compete for it.
    write->add_option("FILE", o.saveFile, "The save file to write (default: the player's save.dat)");
    cli.footer("Save files:\n"
               "  gravemaw save show [FILE]             Print a save file as JSON (default: the player's "
               "save.dat)\n"
               "  gravemaw save write JSON_FILE [FILE]  Write a save file from JSON (default: the player's "
               "save.dat)");

    try
    {
        cli.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        // The help classes derive from ParseError, so their handlers must stand before the general
        // one, or asking for help would end as an error with code 2. The parser prints the help
        // and supplies the code.
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    catch (const CLI::CallForAllHelp& e)
    {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    catch (const CLI::ParseError& e)
    {
        // Every bad flag or value ends with 2, whatever the parser numbers it.
        std::cerr << "gravemaw: " << OneLine(e, expects) << "\n";
        exitCode = 2;
        return std::nullopt;
    }
    // The values alone cannot tell: "--seed 0" leaves the same number as no flag at all, and
    // "--scene logo" the same scene. LoadInputScript relies on these two to know what a recorded
    // game may override.
    o.seedGiven = cli.count("--seed") > 0;
    o.sceneGiven = cli.count("--scene") > 0;
    // "--fps display" stores true and "--fps 30" stores false; without the flag the optional stays
    // empty.
    if (!fps.empty())
        o.presentEveryRefresh = fps == "display";
    if (!o.icon.empty())
        o.command = Command::Icon;
    // Checked after the icon, so a save subcommand wins when both are given.
    if (show->parsed())
        o.command = Command::SaveShow;
    else if (write->parsed())
        o.command = Command::SaveWrite;
    // Each flag is valid alone, so the clash can only be seen once parsing is done.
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
