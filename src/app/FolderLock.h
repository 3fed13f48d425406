#pragma once

#include <filesystem>

namespace gm
{
class DataFolderLock;
}

namespace gm::app
{
// Takes the data folder for this game. Returns 0 when the game may go on (also when the folder
// cannot be locked at all: it then cannot take saves either, and the player is told that on
// screen); 1 after saying in one line (and, with a window, in a message box) that another game
// holds the folder.
int LockDataFolder(DataFolderLock& lock, const std::filesystem::path& dataDir, bool windowed);
} // namespace gm::app
