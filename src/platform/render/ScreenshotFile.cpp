/*
 * Picks an unused file name from the local time and writes a frame there as a PNG. SaveScreenshot
 * makes the folder first, then asks for the name, then writes, and stops at the first failure.
 */
#include "platform/render/ScreenshotFile.h"

#include "platform/render/PngWriter.h"

#include <fmt/format.h>
#include <system_error>

namespace gm
{
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder,
                                         std::chrono::local_seconds taken)
{
    // Splits the time at midnight: the whole days give the date and the remainder the clock time.
    const auto day = std::chrono::floor<std::chrono::days>(taken);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{taken - day};
    const std::string stem =
        fmt::format("gravemaw-{:04}-{:02}-{:02}_{:02}-{:02}-{:02}", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                    time.hours().count(), time.minutes().count(), time.seconds().count());
    std::error_code ec;
    for (int n = 1;; ++n)
    {
        auto path = folder / (n == 1 ? stem + ".png" : fmt::format("{}-{}.png", stem, n));
        // With an error code, exists gives false on failure instead of throwing, so the loop ends
        // and the write meets the problem.
        if (!std::filesystem::exists(path, ec))
            return path;
    }
}

bool SaveScreenshot(const Image& frame, const std::filesystem::path& dataDir,
                    std::chrono::local_seconds taken, std::filesystem::path& saved, std::string* error)
{
    const std::filesystem::path folder = dataDir / kScreenshotFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The return value is no test, as it is false for a folder already there.
    if (ec)
    {
        if (error)
            *error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    const std::filesystem::path path = NextScreenshotPath(folder, taken);
    if (!WritePng(path, frame, error))
        return false;
    // Set only after a successful write, so a failure leaves the caller's value alone.
    saved = std::filesystem::path(kScreenshotFolder) / path.filename();
    return true;
}
} // namespace gm
