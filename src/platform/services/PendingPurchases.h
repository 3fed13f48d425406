#pragma once

#include <filesystem>
#include <string>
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

    // An empty path keeps the list in memory only (tests).
    explicit PendingPurchases(std::filesystem::path file);

    // A missing file is an empty list; a damaged one is kept aside as "<name>.damaged" and
    // read as empty, with a log line.
    void Load();
    const std::vector<Entry>& Entries() const { return _entries; }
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
