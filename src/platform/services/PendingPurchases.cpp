/*
 * Holds the unconfirmed purchases in memory and mirrors them to a JSON file. Load replaces the
 * list with what Parse reads from the file. Add and Remove change the list first and then rewrite
 * the whole file through Write, so the change stays in memory even when the write fails.
 */
#include "platform/services/PendingPurchases.h"

#include "platform/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/SmallFile.h"

#include <nlohmann/json.hpp>

namespace gm
{
PendingPurchases::PendingPurchases(std::filesystem::path file) : _file(std::move(file)) {}

void PendingPurchases::Load()
{
    // Returns before the clear, so a memory-only list survives a repeated Load.
    if (_file.empty())
        return;
    _entries.clear();
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec))
        return;
    std::string text;
    std::string error;
    if (ReadSmallFile(_file, kMaxFileBytes, text, error) == SmallFileRead::Read &&
        Parse(text, _entries, error))
        return;
    // Moved away because the next Add or Remove rewrites _file and would replace the content that
    // could not be read.
    std::filesystem::path aside = _file;
    aside += ".damaged";
    std::filesystem::rename(_file, aside, ec);
    log::Error("Pending purchases file {} is damaged ({}); kept as {}, starting with none", _file.string(),
               error, aside.string());
}

bool PendingPurchases::Parse(std::string_view text, std::vector<Entry>& out, std::string& error)
{
    try
    {
        const nlohmann::json doc = nlohmann::json::parse(text);
        // Filled separately and moved out at the end: if the second of two entries lacks its
        // transactionId, at() throws and the first does not reach the caller either.
        std::vector<Entry> read;
        for (const auto& e : doc.at("pending"))
            read.push_back({e.at("productId").get<std::string>(), e.at("transactionId").get<std::string>()});
        out = std::move(read);
        return true;
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
}

std::string PendingPurchases::ToText(const std::vector<Entry>& entries)
{
    nlohmann::json doc;
    // Set even when there are no entries, because Parse requires the key: an empty list is written
    // as [] and reads back as empty.
    doc["pending"] = nlohmann::json::array();
    for (const Entry& e : entries)
        doc["pending"].push_back({{"productId", e.productId}, {"transactionId", e.transactionId}});
    return doc.dump(2) + "\n";
}

bool PendingPurchases::Add(Entry entry)
{
    _entries.push_back(std::move(entry));
    return Write();
}

bool PendingPurchases::Remove(std::string_view transactionId)
{
    // Drops every entry with this id; the file is rewritten even if none matched.
    std::erase_if(_entries, [&](const Entry& e) { return e.transactionId == transactionId; });
    return Write();
}

bool PendingPurchases::Write() const
{
    if (_file.empty())
        return true;
    std::string error;
    if (!WriteFileAtomically(_file, ToText(_entries), false, &error))
    {
        log::Error("Cannot write the pending purchases to {}: {}", _file.string(), error);
        return false;
    }
    return true;
}
} // namespace gm
