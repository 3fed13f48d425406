#pragma once

#include <filesystem>

namespace gm
{
// Where the game reads and writes files: the per-user data folder (saves, settings, analytics)
// and the packaged read-only assets folder beside the executable.
struct Paths
{
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;

    // XDG data home (or ~/.local/share) + "/gravemaw", and "assets" beside the running executable
    // (or, for an installed game, ../share/gravemaw/assets from it).
    static Paths Default();
    // Creates dataDir if missing; false (with a log line) when it cannot.
    bool EnsureDataDir() const;
};
} // namespace gm
