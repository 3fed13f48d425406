#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// The transaction ids of the coin purchases whose coins are in the save, kept in a file of
// their own beside it (the save's format has no room for them), so that a purchase the store
// offers again after a crash is credited once.
//
// The save and this file cannot change in one step, so a credit is begun here first, with the
// fingerprints of the record before and after the credit; then the save is written; then the
// credit is finished here. A crash in between leaves a begun credit, which the next start
// settles by the record it loaded: the fingerprint after the credit means the credited save
// reached the disk, the one before means it did not (and the store's redelivery credits it).
class CreditedPurchases
{
public:
    // Far more than a player's purchases could fill; a bigger file is not ours.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    // The newest ids kept: the store stops offering a purchase once it is confirmed, so only
    // the last few can come again; the file stays far below its limit.
    static constexpr std::size_t kMaxKept = 4096;

    struct Begun
    {
        std::string transactionId;
        uint64_t before = 0;
        uint64_t after = 0;
        bool operator==(const Begun&) const = default;
    };

    // An empty path keeps the ids in memory only.
    explicit CreditedPurchases(std::filesystem::path file);

    // Reads the file and settles every begun credit by `loadedFingerprint`, the fingerprint of
    // the record the game starts from; writes the file when it settled one. A missing file is
    // none; a damaged one is kept aside as "<name>.damaged" with a log line.
    void Load(uint64_t loadedFingerprint);
    bool IsCredited(std::string_view transactionId) const;
    // Each writes the file; false (with a log line) when it could not be written, and then the
    // ids in memory are as they were.
    bool Begin(std::string_view transactionId, uint64_t before, uint64_t after);
    // The credited save is on the disk.
    bool Finish(std::string_view transactionId);
    // The credited save could not be written, and the record is back as it was before.
    bool Abandon(std::string_view transactionId);

    const std::vector<std::string>& Credited() const { return _credited; }
    const std::vector<Begun>& Open() const { return _begun; }
    // What Load makes of the file's text; false, with the reason in `error`, for anything else.
    static bool Parse(std::string_view text, std::vector<std::string>& credited, std::vector<Begun>& begun,
                      std::string& error);
    static std::string ToText(const std::vector<std::string>& credited, const std::vector<Begun>& begun);

private:
    bool Write(const std::vector<std::string>& credited, const std::vector<Begun>& begun) const;

    std::filesystem::path _file;
    std::vector<std::string> _credited;
    std::vector<Begun> _begun;
};
} // namespace gm
