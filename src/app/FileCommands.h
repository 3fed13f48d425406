#pragma once

#include <filesystem>

namespace gm::app
{
struct Options;

// The commands that work on a file and start no game: --icon, save show, save write (on
// `saveFile` unless the command names one). Their exit code.
int RunFileCommand(const Options& options, const std::filesystem::path& saveFile);
} // namespace gm::app
