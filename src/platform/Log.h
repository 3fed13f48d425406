#pragma once

#include <cstddef>
#include <filesystem>
#include <spdlog/spdlog.h>
#include <string>
#include <string_view>

// The debug log. Everything the game reports goes through these, so headless runs and tests
// can silence or capture it in one place.
namespace gm::log
{
// The log file is rolled over when it would pass this size, into "<name>.1.log" and
// "<name>.2.log", so at most kLogFiles files are kept.
inline constexpr std::size_t kLogFileBytes = 1024 * 1024;
inline constexpr std::size_t kLogFiles = 3;

// Sets the level from a name ("trace", "debug", "info", "warn", "error", "off"); false on a bad name.
// It holds for the terminal and the log file alike.
bool SetLevel(std::string_view name);

// Writes the log to `file` as well as the terminal, appending to what earlier runs left, and
// puts `banner` in the file alone to mark where this run starts. Call before other threads
// log. False with the reason in `error` when the file cannot be opened: the terminal keeps
// logging as before.
bool LogToFile(const std::filesystem::path& file, std::string_view banner, std::string* error = nullptr);
// Flushes and closes the log file; the terminal keeps logging.
void CloseLogFile();

template <typename... Args> void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args)
{
    spdlog::debug(fmt, std::forward<Args>(args)...);
}
template <typename... Args> void Info(spdlog::format_string_t<Args...> fmt, Args&&... args)
{
    spdlog::info(fmt, std::forward<Args>(args)...);
}
template <typename... Args> void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args)
{
    spdlog::warn(fmt, std::forward<Args>(args)...);
}
template <typename... Args> void Error(spdlog::format_string_t<Args...> fmt, Args&&... args)
{
    spdlog::error(fmt, std::forward<Args>(args)...);
}
} // namespace gm::log
