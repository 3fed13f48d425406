#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// Purchases paid for but not yet confirmed by the game, kept in a small file written
// atomically, so a purchase bought just before a crash is delivered at the next start.
class PendingPurchases
{
public:
    struct Entry
    {
        std::string productId;
        std::string transactionId;
        bool operator==(const Entry&) const = default;
    };

    // Far more than a player's unconfirmed purchases could fill; a bigger file is not ours.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // An empty path keeps the list in memory only (tests).
    explicit PendingPurchases(std::filesystem::path file);

    // A missing file is an empty list; a damaged one is kept aside as "<name>.damaged" and
    // read as empty, with a log line.
    void Load();
    const std::vector<Entry>& Entries() const { return _entries; }
    // What Load makes of the file's text ({"pending": [{"productId", "transactionId"}...]}):
    // false, with the reason in `error` and `out` untouched, for anything else.
    static bool Parse(std::string_view text, std::vector<Entry>& out, std::string& error);
    // The file's text for `entries`, as written.
    static std::string ToText(const std::vector<Entry>& entries);
    // Each writes the file; false (with a log line) when it could not be written.
    bool Add(Entry entry);
    bool Remove(std::string_view transactionId);

    const std::filesystem::path& File() const { return _file; }

private:
    bool Write() const;

    std::filesystem::path _file;
    std::vector<Entry> _entries;
};
} // namespace gm
