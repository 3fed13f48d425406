/*
 * Keeps the ids of credited purchases and of credits still under way, in memory and in a JSON
 * file. Load fills both lists and settles what a stopped run left begun, so it has to come before
 * the first question to IsCredited. From then on a credit goes through Begin and ends in Finish or
 * Abandon. Each of these builds the new lists as copies, has Write store them, and takes them over
 * only once that succeeded.
 */
#include "persistence/CreditedPurchases.h"

#include "platform/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/SmallFile.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gm
{
namespace
{
std::string Hex(uint64_t value)
{
    // Padded to the fixed width FromHex insists on: 255 becomes "00000000000000ff".
    return fmt::format("{:016x}", value);
}

uint64_t FromHex(const std::string& text)
{
    // std::stoull alone would take leading blanks, a sign or "0x", and would stop quietly at the
    // first bad character. Sixteen hex digits also fit 64 bits exactly, so it cannot overflow. The
    // exception ends up in Parse's catch.
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw std::invalid_argument("a fingerprint is not 16 hex digits: " + text);
    return std::stoull(text, nullptr, 16);
}
} // namespace

CreditedPurchases::CreditedPurchases(std::filesystem::path file) : _file(std::move(file)) {}

void CreditedPurchases::Load(uint64_t loadedFingerprint)
{
    if (_file.empty())
        return;
    // Cleared before the file is looked at, so a missing or damaged one leaves both lists empty.
    _credited.clear();
    _begun.clear();
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec))
        return;
    std::string text;
    std::string error;
    if (ReadSmallFile(_file, kMaxFileBytes, text, error) != SmallFileRead::Read ||
        !Parse(text, _credited, _begun, error))
    {
        std::filesystem::path aside = _file;
        aside += ".damaged";
        std::filesystem::rename(_file, aside, ec);
        log::Error("Credited purchases file {} is damaged ({}); kept as {}, starting with none",
                   _file.string(), error, aside.string());
        return;
    }
    if (_begun.empty())
        return;
    // A credit the last run began and never finished: the record loaded now tells whether its
    // save reached the disk.
    std::vector<std::string> credited = _credited;
    for (const Begun& b : _begun)
    {
        // With before = A and after = B: loading A drops the entry, loading B credits it, and
        // loading some other C credits it too, with a warning.
        if (loadedFingerprint == b.before)
        {
            log::Warn(
                "Purchase {} was not credited before the game stopped; it is credited when offered again",
                b.transactionId);
            continue;
        }
        if (loadedFingerprint != b.after)
            // Saves followed the credit's own, which only happens once it was written.
            log::Warn("Purchase {}: the save has changed since its credit began; taken as credited",
                      b.transactionId);
        credited.push_back(b.transactionId);
    }
    // If this write fails, both lists stay as the file has them, and the next Load settles the
    // same credits again.
    if (Write(credited, {}))
    {
        _credited = std::move(credited);
        _begun.clear();
    }
}

bool CreditedPurchases::IsCredited(std::string_view transactionId) const
{
    return std::find(_credited.begin(), _credited.end(), transactionId) != _credited.end();
}

bool CreditedPurchases::Begin(std::string_view transactionId, uint64_t before, uint64_t after)
{
    std::vector<Begun> begun = _begun;
    // A second Begin for the same id replaces the first, so an id has one entry and one pair of
    // fingerprints.
    std::erase_if(begun, [&](const Begun& b) { return b.transactionId == transactionId; });
    begun.push_back({std::string(transactionId), before, after});
    if (!Write(_credited, begun))
        return false;
    _begun = std::move(begun);
    return true;
}

bool CreditedPurchases::Finish(std::string_view transactionId)
{
    std::vector<Begun> begun = _begun;
    std::erase_if(begun, [&](const Begun& b) { return b.transactionId == transactionId; });
    std::vector<std::string> credited = _credited;
    // Finishing an id twice must not list it twice.
    if (!IsCredited(transactionId))
        credited.emplace_back(transactionId);
    // New ids go to the back, so the oldest are dropped from the front: with 4097 ids, one goes.
    if (credited.size() > kMaxKept)
        credited.erase(credited.begin(), credited.end() - static_cast<std::ptrdiff_t>(kMaxKept));
    if (!Write(credited, begun))
        return false;
    _credited = std::move(credited);
    _begun = std::move(begun);
    return true;
}

bool CreditedPurchases::Abandon(std::string_view transactionId)
{
    std::vector<Begun> begun = _begun;
    std::erase_if(begun, [&](const Begun& b) { return b.transactionId == transactionId; });
    if (!Write(_credited, begun))
        return false;
    _begun = std::move(begun);
    return true;
}

bool CreditedPurchases::Parse(std::string_view text, std::vector<std::string>& credited,
                              std::vector<Begun>& begun, std::string& error)
{
    try
    {
        const nlohmann::json doc = nlohmann::json::parse(text);
        // Filled apart from the caller's lists: a missing key or a wrong type throws halfway, and
        // the caller's lists must then be untouched.
        std::vector<std::string> ids;
        for (const auto& id : doc.at("credited"))
            ids.push_back(id.get<std::string>());
        std::vector<Begun> open;
        for (const auto& b : doc.at("crediting"))
            open.push_back({b.at("transactionId").get<std::string>(),
                            FromHex(b.at("before").get<std::string>()),
                            FromHex(b.at("after").get<std::string>())});
        credited = std::move(ids);
        begun = std::move(open);
        return true;
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
}

std::string CreditedPurchases::ToText(const std::vector<std::string>& credited,
                                      const std::vector<Begun>& begun)
{
    nlohmann::json doc;
    doc["credited"] = credited;
    // Set even when nothing is begun, since Parse treats a missing "crediting" as an error.
    doc["crediting"] = nlohmann::json::array();
    for (const Begun& b : begun)
        doc["crediting"].push_back(
            {{"transactionId", b.transactionId}, {"before", Hex(b.before)}, {"after", Hex(b.after)}});
    return doc.dump(2) + "\n";
}

bool CreditedPurchases::Write(const std::vector<std::string>& credited, const std::vector<Begun>& begun) const
{
    // Counts as written, so that the callers go on to update their lists in memory.
    if (_file.empty())
        return true;
    std::string error;
    if (!WriteFileAtomically(_file, ToText(credited, begun), false, &error))
    {
        log::Error("Cannot write the credited purchases to {}: {}", _file.string(), error);
        return false;
    }
    return true;
}
} // namespace gm
