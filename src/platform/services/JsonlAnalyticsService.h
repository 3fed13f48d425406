#pragma once

#include "platform/services/IAnalyticsService.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace gm
{
class IClock;

// The desktop analytics service: one JSON object a line in "analytics.jsonl" of a folder,
// {"event": name, "params": {...in their order...}, "time": "YYYY-MM-DDTHH:MM:SS.mmmZ"}.
// Past kMaxBytes the file moves to "analytics.1.jsonl" (replacing an older one) and a new
// file starts. A line torn by a crash mid-write is cut off before the first event of the next
// start is appended, so later lines never join it. Failures are logged once and swallowed.
class JsonlAnalyticsService final : public IAnalyticsService
{
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kRotatedFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t kMaxBytes = 8u * 1024u * 1024u;

    // `clock` must outlive the service.
    JsonlAnalyticsService(std::filesystem::path folder, const IClock& clock,
                          std::uintmax_t maxBytes = kMaxBytes);
    ~JsonlAnalyticsService() override;
    JsonlAnalyticsService(const JsonlAnalyticsService&) = delete;
    JsonlAnalyticsService& operator=(const JsonlAnalyticsService&) = delete;

    void CustomEvent(std::string_view name, const AnalyticsParams& params) override;

    std::filesystem::path FilePath() const { return _folder / kFileName; }
    std::filesystem::path RotatedFilePath() const { return _folder / kRotatedFileName; }

private:
    bool Open();
    void Close();
    void Rotate();

    std::filesystem::path _folder;
    const IClock& _clock;
    std::uintmax_t _maxBytes;
    std::FILE* _file = nullptr;
    std::uintmax_t _size = 0;
    bool _warned = false;
};
} // namespace gm
