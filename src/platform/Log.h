#pragma once

#include <spdlog/spdlog.h>

// The debug log. Everything the game reports goes through these, so headless runs and tests
// can silence or capture it in one place.
namespace gm::log
{
// Sets the level from a name ("trace", "debug", "info", "warn", "error", "off"); false on a bad name.
bool SetLevel(std::string_view name);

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
