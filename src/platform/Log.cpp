#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <spdlog/sinks/rotating_file_sink.h>

namespace gm::log
{
namespace
{
// The log file's sink, which gives up once the file stops taking lines (a full disk, its folder
// gone or read-only): left to itself, spdlog reports each failed line on stderr and goes on
// trying. Whoever logs next hears of it once, on the terminal.
class FileSinkGuard final : public spdlog::sinks::sink
{
public:
    explicit FileSinkGuard(std::shared_ptr<spdlog::sinks::sink> file) : _file(std::move(file)) {}

    void log(const spdlog::details::log_msg& msg) override
    {
        Guarded([&] { _file->log(msg); });
    }
    void flush() override
    {
        Guarded([&] { _file->flush(); });
    }
    void set_pattern(const std::string& pattern) override { _file->set_pattern(pattern); }
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override
    {
        _file->set_formatter(std::move(formatter));
    }

private:
    template <typename Call> void Guarded(Call call)
    {
        if (_failed.load(std::memory_order_relaxed))
            return;
        try
        {
            call();
        }
        catch (const std::exception& e)
        {
            // Said through the logger, which reaches this sink again: by then it is closed.
            if (!_failed.exchange(true))
                spdlog::warn("Logging to the terminal only: {}", e.what());
        }
    }

    std::shared_ptr<spdlog::sinks::sink> _file;
    std::atomic<bool> _failed = false;
};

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
    std::shared_ptr<spdlog::sinks::sink> sink;
    try
    {
        sink = std::make_shared<FileSinkGuard>(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            file.string(), kLogFileBytes, kLogFiles - 1));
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
