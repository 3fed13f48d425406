#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gm
{
// Writes a whole file so that a crash at any moment leaves either the old or the new
// contents: a temporary file in the same folder, flushed to disk, renamed over the target.
// With `keepBackup`, the previous file is kept as "<name>.bak". Creates missing folders.
// On failure returns false, leaves the target as it was, and says why in `error`.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, bool keepBackup,
                         std::string* error = nullptr);
} // namespace gm
