#include "platform/services/PendingPurchases.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace gm
{
PendingPurchases::PendingPurchases(std::filesystem::path file) : _file(std::move(file)) {}

void PendingPurchases::Load()
{
    if (_file.empty())
        return;
    _entries.clear();
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec))
        return;
    std::ifstream in(_file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try
    {
        const nlohmann::json doc = nlohmann::json::parse(text.str());
        std::vector<Entry> read;
        for (const auto& e : doc.at("pending"))
            read.push_back({e.at("productId").get<std::string>(), e.at("transactionId").get<std::string>()});
        _entries = std::move(read);
    }
    catch (const std::exception& e)
    {
        std::filesystem::path aside = _file;
        aside += ".damaged";
        std::filesystem::rename(_file, aside, ec);
        log::Error("Pending purchases file {} is damaged ({}); kept as {}, starting with none",
                   _file.string(), e.what(), aside.string());
    }
}

bool PendingPurchases::Add(Entry entry)
{
    _entries.push_back(std::move(entry));
    return Write();
}

bool PendingPurchases::Remove(std::string_view transactionId)
{
    std::erase_if(_entries, [&](const Entry& e) { return e.transactionId == transactionId; });
    return Write();
}

bool PendingPurchases::Write() const
{
    if (_file.empty())
        return true;
    nlohmann::json doc;
    doc["pending"] = nlohmann::json::array();
    for (const Entry& e : _entries)
        doc["pending"].push_back({{"productId", e.productId}, {"transactionId", e.transactionId}});
    std::string error;
    if (!WriteFileAtomically(_file, doc.dump(2) + "\n", false, &error))
    {
        log::Error("Cannot write the pending purchases to {}: {}", _file.string(), error);
        return false;
    }
    return true;
}
} // namespace gm
