/*
 * Writes and reads the comment lines that make an input script a recording. The start line goes
 * out before any input and the end line after the last frame; the reader scans the whole script
 * for both and passes over the events between. A caller must look at the error text as well as the
 * result, since nullopt alone may just mean a plain script.
 */
#include "app/ReplayHeader.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace gm::app
{
namespace
{
// Digits must reach the end of the word: "12x" and a number beyond 64 bits both fail.
bool ParseNumber(const std::string& word, uint64_t& out)
{
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}
} // namespace

void WriteReplayHeader(std::ostream& out, const ReplayHeader& header)
{
    // The reader counts words, so version and scene must each be one non-empty word: a full line
    // has 7, and an empty scene would leave 6, which is refused.
    out << "# gravemaw " << header.version << " seed " << header.seed << " scene " << header.scene << "\n"
        << "# A recorded game: play it again with gravemaw --input FILE (add --headless to check it).\n";
    out.flush();
}

void WriteReplayEnd(std::ostream& out, uint64_t frames)
{
    out << "# gravemaw end after " << frames << " frames\n";
    out.flush();
}

std::optional<ReplayHeader> ReadReplayHeader(std::istream& in, std::string& error)
{
    std::optional<ReplayHeader> header;
    int number = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++number;
        if (line.rfind("# gravemaw ", 0) != 0)
            continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        uint64_t n = 0;
        if (w.size() >= 3 && w[2] == "end")
        {
            if (w.size() != 6 || w[3] != "after" || !ParseNumber(w[4], n) || w[5] != "frames")
            {
                error = "line " + std::to_string(number) + ": expected \"# gravemaw end after N frames\"";
                return std::nullopt;
            }
            // An end line ahead of any header is checked for form, but its count is dropped.
            if (header)
                header->frames = n;
            continue;
        }
        if (w.size() >= 5 && w[3] == "seed")
        {
            if (header)
            {
                error = "line " + std::to_string(number) + ": a second recording header";
                return std::nullopt;
            }
            ReplayHeader h;
            h.version = w[2];
            // Five words mean a header without a scene, which leaves the scene empty.
            if (!ParseNumber(w[4], h.seed) || (w.size() != 5 && (w.size() != 7 || w[5] != "scene")))
            {
                error = "line " + std::to_string(number) +
                        ": expected \"# gravemaw VERSION seed N scene NAME\", a whole-number seed";
                return std::nullopt;
            }
            if (w.size() == 7)
                h.scene = w[6];
            header = h;
        }
    }
    return header;
}
} // namespace gm::app
