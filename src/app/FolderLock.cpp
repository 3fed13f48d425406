/*
 * Turns the three outcomes of taking the data folder's lock into a go or stop for the caller. Only
 * a folder held by another game stops the start; one that cannot be locked leaves a warning in the
 * log and falls through to 0.
 */
#include "app/FolderLock.h"

#include "platform/Log.h"
#include "platform/files/DataFolderLock.h"
#include "platform/sdl/Window.h"

#include <iostream>
#include <string>

namespace gm::app
{
int LockDataFolder(DataFolderLock& lock, const std::filesystem::path& dataDir, bool windowed)
{
    std::string why;
    switch (lock.Acquire(dataDir, why))
    {
    case DataFolderLock::Result::Held:
        break;
    case DataFolderLock::Result::InUse:
    {
        const std::string line = "The data folder " + dataDir.string() +
                                 " is in use by another Gravemaw: close that one first, or give this one "
                                 "its own --data-dir.";
        // The error stream gets the line even when a box follows.
        std::cerr << "gravemaw: " << line << "\n";
        if (windowed)
            ShowErrorBox("Gravemaw is already running", line);
        return 1;
    }
    case DataFolderLock::Result::Unlockable:
        log::Warn("The data folder is not locked against a second game: {}", why);
        break;
    }
    return 0;
}
} // namespace gm::app
