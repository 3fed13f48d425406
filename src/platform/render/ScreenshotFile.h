#pragma once

#include "platform/render/Image.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace gm
{
// Screenshots taken in the game live in "screenshots/" in the data folder, named by the local
// date and time they were taken: "gravemaw-2026-12-23_23-59-01.png", then "-2", "-3", ...
// for more within the same second.
inline constexpr const char* kScreenshotFolder = "screenshots";

// The first name of that form for `taken` that `folder` does not hold yet.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder,
                                         std::chrono::local_seconds taken);

// Writes `frame` crash-safely as the next screenshot under `dataDir` (making the folder) and
// gives its path relative to `dataDir` in `saved`. False with the reason in `error`.
bool SaveScreenshot(const Image& frame, const std::filesystem::path& dataDir,
                    std::chrono::local_seconds taken, std::filesystem::path& saved,
                    std::string* error = nullptr);
} // namespace gm
