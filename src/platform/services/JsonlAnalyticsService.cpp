/*
 * Turns an event into one line of JSON and appends it to a log file that stays open between calls.
 * CustomEvent builds the whole text first, then reopens the file if it was removed, rotates it if
 * the line would pass the limit, and writes and flushes. A null _file means that the next event
 * goes through Open, which also repairs a torn end, so error paths only need to call Close. _size
 * is the running count compared with the limit. There is no lock, so calls must not overlap.
 */
#include "platform/services/JsonlAnalyticsService.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace gm
{
namespace
{
// Rounds down rather than towards zero, so the time of day is never negative: 1 ms before 1970
// falls on day -1 and gives 1969-12-31T23:59:59.999Z.
std::string IsoUtc(std::chrono::system_clock::time_point t)
{
    using namespace std::chrono;
    const auto ms = floor<milliseconds>(t);
    const auto day = floor<days>(ms);
    const year_month_day ymd{day};
    const hh_mm_ss hms{ms - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count(),
                       hms.subseconds().count());
}

nlohmann::ordered_json ToJson(const AnalyticsValue& value)
{
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json
        {
            using V = std::decay_t<decltype(v)>;
            // Only floats need converting. JSON has no NaN or infinity, so those become null.
            if constexpr (std::is_same_v<V, float>)
            {
                // Through the float's shortest text, so 0.1f is written 0.1 and not 0.100000001.
                if (!std::isfinite(v))
                    return nullptr;
                return std::stod(fmt::format("{}", v));
            }
            else
                return v;
        },
        value);
}

// Whether the open file has lost its name (deleted, or its folder with it).
bool Removed(std::FILE* file)
{
    struct stat info
    {
    };
    // Asks the descriptor, not the path, so it still works once the name is gone. A file that was
    // merely renamed keeps its link and does not count as removed.
    return ::fstat(::fileno(file), &info) == 0 && info.st_nlink == 0;
}

// Where the last complete line ends: the size to keep so that no torn line remains.
std::uintmax_t CompleteLinesEnd(std::FILE* file, std::uintmax_t size)
{
    char buffer[4096];
    std::uintmax_t end = size;
    // Searches backwards in blocks, so a long log with a whole last line costs one read. With
    // 10000 bytes and the last newline at offset 9899, the first block starts at 5904, the newline
    // is found at i = 3996, and 5904 + 3996 = 9900 bytes are kept.
    while (end > 0)
    {
        const std::uintmax_t chunk = end < sizeof buffer ? end : sizeof buffer;
        const std::uintmax_t from = end - chunk;
        if (std::fseek(file, static_cast<long>(from), SEEK_SET) != 0 ||
            std::fread(buffer, 1, chunk, file) != chunk)
            return 0;
        for (std::uintmax_t i = chunk; i > 0; --i)
            if (buffer[i - 1] == '\n')
                return from + i;
        end = from;
    }
    // An empty file also ends here; its size equals the result, so Open leaves it alone.
    return 0;
}
} // namespace

JsonlAnalyticsService::JsonlAnalyticsService(std::filesystem::path folder, const IClock& clock,
                                             std::uintmax_t maxBytes)
    : _folder(std::move(folder)), _clock(clock), _maxBytes(maxBytes)
{
}

JsonlAnalyticsService::~JsonlAnalyticsService()
{
    Close();
}

void JsonlAnalyticsService::Close()
{
    if (_file)
        std::fclose(_file);
    _file = nullptr;
}

bool JsonlAnalyticsService::Open()
{
    if (_file)
        return true;
    std::error_code ec;
    // The error is not looked at: if the folder is missing, fopen fails next and reports it.
    std::filesystem::create_directories(_folder, ec);
    const std::filesystem::path path = FilePath();
    // Append mode sends writes to the end wherever the scan below left the position; the '+'
    // allows that scan to read.
    _file = std::fopen(path.c_str(), "a+b");
    if (!_file)
    {
        if (!_warned)
            log::Warn("Analytics: cannot open {} ({}); events are dropped", path.string(),
                      std::error_code(errno, std::generic_category()).message());
        _warned = true;
        return false;
    }
    std::fseek(_file, 0, SEEK_END);
    const long size = std::ftell(_file);
    _size = size > 0 ? static_cast<std::uintmax_t>(size) : 0;
    // A crash mid-write leaves a line without its end; drop it so the next line starts clean.
    const std::uintmax_t keep = CompleteLinesEnd(_file, _size);
    if (keep != _size)
    {
        // The stream is closed before the file is cut, so no buffer or position from the old
        // length survives.
        Close();
        std::filesystem::resize_file(path, keep, ec);
        if (ec)
        {
            log::Warn("Analytics: cannot cut the torn last line of {} ({}); starting a new file",
                      path.string(), ec.message());
            std::filesystem::remove(path, ec);
        }
        else
            log::Info("Analytics: dropped a torn last line of {} ({} bytes)", path.string(), _size - keep);
        _file = std::fopen(path.c_str(), "a+b");
        if (!_file)
            return false;
        std::fseek(_file, 0, SEEK_END);
        _size = ec ? 0 : keep;
    }
    return true;
}

void JsonlAnalyticsService::Rotate()
{
    // Leaves _file null, so the caller has to call Open again before it writes.
    Close();
    std::error_code ec;
    // The rename replaces the previous rotated file, so at most two files exist.
    std::filesystem::rename(FilePath(), RotatedFilePath(), ec);
    if (ec)
    {
        log::Warn("Analytics: cannot rotate {} ({}); starting it afresh", FilePath().string(), ec.message());
        std::filesystem::remove(FilePath(), ec);
    }
    _size = 0;
}

void JsonlAnalyticsService::CustomEvent(std::string_view name, const AnalyticsParams& params)
{
    try
    {
        nlohmann::ordered_json line;
        line["event"] = std::string(name);
        // p points into line, and adding "time" below may move the members of an ordered_json, so
        // p must not be used after the loop.
        nlohmann::ordered_json& p = line["params"] = nlohmann::ordered_json::object();
        for (const AnalyticsParam& param : params.Items())
            p[param.key] = ToJson(param.value);
        line["time"] = IsoUtc(_clock.NowUtc());
        // No indent keeps the object on one line, and newlines inside strings are escaped, so '\n'
        // appears only at the end of a record, which the torn-line search relies on. Invalid UTF-8
        // is replaced instead of throwing, so the event is kept.
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

        if (_file && Removed(_file))
        {
            // Lines written now would go to a file nobody can find: start a new one where it was.
            if (!_warned)
                log::Warn("Analytics: {} was removed while in use; starting it again", FilePath().string());
            _warned = true;
            Close();
        }
        if (!Open())
            return;
        // With a limit of 100, a 20-byte line rotates a file of 90 bytes but still fits one of 80.
        // An empty file is never rotated, so a line longer than the limit is written all the same.
        if (_size > 0 && _size + text.size() > _maxBytes)
        {
            Rotate();
            if (!Open())
                return;
        }
        const std::size_t written = std::fwrite(text.data(), 1, text.size(), _file);
        // Flushing after the line hands it to the system, so a later crash of the game does not
        // lose it.
        const bool flushed = std::fflush(_file) == 0;
        if (written != text.size() || !flushed)
        {
            if (!_warned)
                log::Warn("Analytics: writing {} failed; events may be lost", FilePath().string());
            _warned = true;
            // Reopening runs the torn-line repair before anything else is appended.
            Close();
            return;
        }
        _size += text.size();
    }
    catch (const std::exception& e)
    {
        // _warned is shared with the removal, open and write failures and is never reset: after
        // the first of them the rest stay quiet.
        if (!_warned)
            log::Warn("Analytics: event \"{}\" dropped ({})", name, e.what());
        _warned = true;
    }
}
} // namespace gm
