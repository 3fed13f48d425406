#pragma once

#include <string>

namespace gm::file_store
{
// The store behind the data folder. On a disk a finished write is already stored. In the
// browser the folder is a copy in memory of one kept in IndexedDB, and each finished write is
// handed on at once, so that a tab closed right after a purchase loses nothing the game showed
// as saved.

// Hands the folder's finished writes to the store behind it; call after each completed write.
void Commit();
// A failure of the store that the game has not been told about yet (the browser's storage is
// full, say): true once per run of failures, with why in a few words. Never on a disk.
bool TakeFailure(std::string& reason);
} // namespace gm::file_store
