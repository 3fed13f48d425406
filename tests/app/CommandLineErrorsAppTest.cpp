// Usage errors, run from outside: each ends with exit code 2 and one line that names the flag
// and what it expects, so a player (or a script's log) sees what to change.
#include "support/GravemawRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace
{
using gravemaw_run::Gravemaw;

// Each row is a separate run of the game, compared with its complete output. The numeric rows
// probe just outside the accepted ranges: 0 and 100000001 for frames, and for the seed
// 18446744073709551616, one more than 64 unsigned bits can hold. Rewording a message, or adding a
// choice to a listed set, means changing its row here.
TEST(CommandLineErrors, EachBadFlagEndsWithTwoAndOneLineNamingIt)
{
    gm::test::TempDir dir;
    // Placed before the arguments under test, so that a row such as "--frames" ends the command
    // line and its flag really has no value after it.
    const std::string data = "--data-dir " + (dir / "data").string() + " ";
    struct Case
    {
        std::string args;
        std::string line; // the whole output, less "gravemaw: " and the newline
    } cases[] = {
        {"--frames abc", "--frames: expected a whole number from 1 to 100000000, got 'abc'"},
        {"--frames 0", "--frames: expected a whole number from 1 to 100000000, got '0'"},
        {"--frames 100000001", "--frames: expected a whole number from 1 to 100000000, got '100000001'"},
        {"--frames 2.5", "--frames: expected a whole number from 1 to 100000000, got '2.5'"},
        {"--frames", "--frames: expected a whole number from 1 to 100000000, got nothing"},
        {"--seed x7", "--seed: expected a whole number from 0 to 18446744073709551615, got 'x7'"},
        {"--seed 18446744073709551616",
         "--seed: expected a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
        {"--scene nowhere",
         "--scene: expected one of logo, MainMenu, GameScene, game or services, got 'nowhere'"},
        {"--log-level loud",
         "--log-level: expected one of trace, debug, info, warn, error or off, got 'loud'"},
        {"--fps 60", "--fps: expected display or 30, got '60'"},
        {"--ads maybe", "--ads: expected one of ok, not-ready, fail or off, got 'maybe'"},
        {"--start-weapon Sword",
         "--start-weapon: expected one of Pistol, Minigun, Shotgun, Laser or SCG, got 'Sword'"},
        {"--start-boost boost_revive",
         "--start-boost: expected one of boost_turbo, boost_armor, boost_health or "
         "boost_antivirus, got 'boost_revive'"},
        {"--input " + (dir / "none.txt").string(),
         "--input: expected an input script file that exists, got '" + (dir / "none.txt").string() + "'"},
        {"--report", "--report: expected a file to write, got nothing"},
        {"--headless=maybe", "--headless: takes no value"},
        {"--speed 3", "--speed: not a flag or command gravemaw knows (see gravemaw --help)"},
        {"save show a b", "b: not a flag or command gravemaw knows (see gravemaw --help)"},
        {"save", "save: expected show or write (see gravemaw --help)"},
        {"save write", "save write: expected JSON_FILE, the JSON to write the save from"},
        {"--headless", "--headless needs --frames N (the number of frames to run)"},
        {"--headless --frames 5 --screenshot x.png", "--headless and --screenshot cannot be used together"},
    };
    for (const Case& c : cases)
    {
        const auto run = Gravemaw(data + c.args);
        // The status is in the form wait returns, so it must be unpacked: WEXITSTATUS means
        // something only after a normal exit, and a run ended by a signal fails the first half.
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 2) << c.args << ": " << run.status;
        // Equality, not a search, so an extra log line or a second error also fails the row.
        EXPECT_EQ(run.output, "gravemaw: " + c.line + "\n") << c.args;
    }
}

// Looks for fragments only, so the rest of the help text can change freely. The last fragment also
// pins the default shown for the seed.
TEST(CommandLineErrors, HelpListsTheSaveCommandsAndARandomSeed)
{
    const auto run = Gravemaw("--help");
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0);
    // A missing fragment is reported together with the whole help text, and the loop goes on to
    // the others.
    for (const char* text :
         {"save show [FILE]", "save write JSON_FILE [FILE]", "--record", "--seed UINT=random"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
}
} // namespace
