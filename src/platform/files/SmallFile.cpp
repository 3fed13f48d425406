/*
 * Reads a whole file in a single call into a buffer one byte larger than the limit, then judges
 * from the number of bytes received whether it fitted.
 */
#include "platform/files/SmallFile.h"

#include <fstream>

namespace gm
{
SmallFileRead ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                            std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = "cannot be opened";
        return SmallFileRead::Unreadable;
    }
    text.assign(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets only the end and fail bits, so the bad bit alone marks a
    // real read error.
    if (in.bad())
    {
        error = "cannot be read";
        return SmallFileRead::Unreadable;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes)
    {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return SmallFileRead::TooLarge;
    }
    return SmallFileRead::Read;
}
} // namespace gm
