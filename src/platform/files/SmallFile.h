#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace gm
{
enum class SmallFileRead
{
    Read,
    Unreadable, // cannot be opened or read
    TooLarge,   // more than the limit
};

// Reads the whole of a file the game keeps small (settings, purchase lists) into `text`, at
// most `maxBytes` of it: one byte past the limit tells an oversized file without pulling all of
// it into memory. On anything but Read, `error` says why in a few words ("cannot be opened",
// "cannot be read", "larger than N bytes").
SmallFileRead ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                            std::string& error);
} // namespace gm
