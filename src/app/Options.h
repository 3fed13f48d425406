#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace gm::app
{
enum class Command
{
    Play,
    Icon, // write the game's icon as a PNG and stop
    SaveShow,
    SaveWrite,
};

// Everything the command line can say.
struct Options
{
    Command command = Command::Play;
    std::filesystem::path dataDir; // empty: the platform's per-user folder
    uint64_t seed = 0;
    bool seedGiven = false;
    bool headless = false;
    std::optional<int> frames;
    bool autoplay = false;
    bool novice = false; // the built-in player plays as a first-timer
    std::filesystem::path screenshot;
    std::filesystem::path report; // the run's state as JSON after the last frame
    std::filesystem::path input;  // scripted input events by frame
    std::filesystem::path record; // the game's input events as they happen, in the --input format
    bool fullscreen = false;
    // --fps: a window shows every display refresh (true) or only the game's own steps (false);
    // unset, the player's setting decides.
    std::optional<bool> presentEveryRefresh;
    std::string logLevel = "info";
    std::string scene = "logo"; // one of kSceneChoices (StartScene.h)
    bool sceneGiven = false;
    std::string startBoost;         // developer runs: the boost every run starts with, free (empty: none)
    std::string startWeapon;        // developer runs: the weapon every run starts with (empty: the pistol)
    std::string ads;                // the sandbox advert switch; empty: services/ads.settings, else "ok"
    std::filesystem::path saveFile; // save show/write: the file (empty: the player's save.dat)
    std::filesystem::path jsonFile; // save write: the JSON to read
    std::filesystem::path icon;     // --icon: the PNG to write
};

// Parses the command line. Returns nullopt after printing one line that names a bad flag and
// what it expects (exit code 2 in `exitCode`), or after --help (exit code 0).
std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode);
} // namespace gm::app
