/*
 * Swaps spdlog's default logger for one that writes into a string stream, and puts the old one
 * back on destruction. Captures therefore have to end in the reverse order of their creation.
 */
#pragma once

#include <memory>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <string>
#include <vector>

namespace gm::test
{
// Collects what the game logs while it is alive, one entry per line ("[level] text").
class LogCapture
{
public:
    LogCapture() : _previous(spdlog::default_logger())
    {
        // The sink keeps a reference to _stream, which is why the class cannot be copied.
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(_stream);
        sink->set_pattern("[%l] %v");
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The level is matched with its brackets and in spdlog's full name, so "warning" finds lines
    // and "warn" none.
    std::vector<std::string> Lines(std::string_view level = {}) const
    {
        std::vector<std::string> lines;
        std::istringstream in(_stream.str());
        for (std::string line; std::getline(in, line);)
            if (level.empty() || line.starts_with("[" + std::string(level) + "]"))
                lines.push_back(line);
        return lines;
    }

private:
    std::ostringstream _stream;
    std::shared_ptr<spdlog::logger> _previous;
};
} // namespace gm::test
