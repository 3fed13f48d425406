#include "platform/Log.h"

#include <algorithm>
#include <spdlog/sinks/rotating_file_sink.h>

namespace gm::log
{
namespace
{
std::shared_ptr<spdlog::sinks::sink>& FileSink()
{
    static std::shared_ptr<spdlog::sinks::sink> sink;
    return sink;
}
} // namespace

bool SetLevel(std::string_view name)
{
    auto level = spdlog::level::from_str(std::string(name));
    // from_str answers "off" for anything it does not know; only accept "off" when asked for.
    if (level == spdlog::level::off && name != "off")
        return false;
    spdlog::set_level(level);
    return true;
}

bool LogToFile(const std::filesystem::path& file, std::string_view banner, std::string* error)
{
    CloseLogFile();
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> sink;
    try
    {
        sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), kLogFileBytes,
                                                                      kLogFiles - 1);
    }
    catch (const spdlog::spdlog_ex& e)
    {
        if (error)
            *error = e.what();
        return false;
    }
    auto logger = spdlog::default_logger();
    // The banner goes through a logger of its own, so the terminal (and headless output
    // compared between runs) does not see it; the level holds for it too.
    spdlog::logger fileOnly("", sink);
    fileOnly.set_level(logger->level());
    fileOnly.info("{}", banner);
    logger->sinks().push_back(sink);
    // A player attaches the file after something went wrong, often a crash: nothing may
    // wait in a buffer.
    logger->flush_on(spdlog::level::trace);
    FileSink() = std::move(sink);
    return true;
}

void CloseLogFile()
{
    auto& sink = FileSink();
    if (!sink)
        return;
    sink->flush();
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    sink.reset();
}
} // namespace gm::log
