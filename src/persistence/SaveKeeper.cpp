/*
 * Holds the save record in memory and applies runs, coins, inventory, adverts and daily rewards to
 * it. Load or PutSaveDataBytes fills `_data` first; Save then queues the whole record and Flush
 * waits for the disk. CreditPurchase takes a longer path: it flushes the record, notes the
 * purchase in `_credits` with fingerprints of the record before and after, and only then adds the
 * coins, so that a restart can tell from the loaded record whether they arrived.
 */
#include "persistence/SaveKeeper.h"

#include "persistence/NameGenerator.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gm
{
namespace
{
// Counters wrap around as 32-bit integers do on the platform the save format comes from, rather
// than overflow.
int32_t WrapAdd(int32_t a, int32_t b)
{
    // Unsigned addition is defined modulo 2^32, where signed overflow is undefined: 2147483647 + 1
    // comes back as -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The balance stops at the ends of its field: paid or collected coins never turn into a debt.
int32_t SaturatingAdd(int32_t a, int32_t b)
{
    // The sum of two 32-bit values always fits in 64 bits, so it can be clamped afterwards:
    // 2147483000 + 1000 stops at 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

constexpr size_t kTopTenSize = 10;
} // namespace

SaveKeeper::SaveKeeper(const std::filesystem::path& dataDir, const IClock& clock, Random& random)
    : _store(dataDir, clock), _credits(dataDir / kCreditedPurchasesFile), _clock(clock), _random(random)
{
}

void SaveKeeper::Load()
{
    _data = _store.Load();
    _loaded = true;
    // Before anything is saved: a credit a crash interrupted is told by the record loaded.
    _credits.Load(Fingerprint(_data));
}

// Xors each encoded byte into the hash and multiplies modulo 2^64, so both the values and the
// order of the bytes count. CreditPurchase does not go on when either fingerprint is 0, the mark
// of a failed encoding.
uint64_t SaveKeeper::Fingerprint(const SaveData& data)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!EncodeSaveData(data, bytes, error))
        return 0;
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes)
        hash = (hash ^ b) * 0x100000001b3ull;
    return hash;
}

void SaveKeeper::Step(std::string_view step) const
{
    if (_creditStep)
        _creditStep(step);
}

bool SaveKeeper::CoinsFit(int32_t amount) const
{
    // Widened first, so the sum cannot overflow: with 2147483600 coins, 47 more fit and 48 do not.
    return static_cast<int64_t>(_data.Coins) + amount <= std::numeric_limits<int32_t>::max();
}

SaveKeeper::CreditResult SaveKeeper::CreditPurchase(std::string_view transactionId, int32_t coins)
{
    if (_credits.IsCredited(transactionId))
        return CreditResult::AlreadyCredited;
    // The disk must hold the record as it is in memory (settings change it without a save),
    // or the fingerprint before the credit would name a record that is on no disk.
    Save();
    if (!Flush())
        return CreditResult::NotSaved;
    const int32_t before = _data.Coins;
    const uint64_t fingerprintBefore = Fingerprint(_data);
    _data.Coins = SaturatingAdd(before, coins);
    const uint64_t fingerprintAfter = Fingerprint(_data);
    // The new balance was set only to take its fingerprint. It goes back before Begin, so a
    // refusal returns with the balance unchanged and CoinsFit below judges the old one.
    _data.Coins = before;
    if (fingerprintBefore == 0 || fingerprintAfter == 0 ||
        !_credits.Begin(transactionId, fingerprintBefore, fingerprintAfter))
        return CreditResult::NotSaved;
    Step("begun");
    // Passing the maximum is only logged: the credit goes on, and SaturatingAdd gives the same
    // balance that was fingerprinted above.
    if (!CoinsFit(coins))
        log::Warn("Purchase {} of {} coins passes the balance's maximum; the balance stops there",
                  transactionId, coins);
    _data.Coins = SaturatingAdd(before, coins);
    Save();
    if (!Flush())
    {
        // The old balance goes back before the second Save, so the record queued now is without
        // the coins. Abandon comes after that write has been tried.
        _data.Coins = before;
        Save();
        Flush();
        _credits.Abandon(transactionId);
        return CreditResult::NotSaved;
    }
    Step("saved");
    // Should this fail, the next start still tells the credit by the record it loads.
    _credits.Finish(transactionId);
    Step("finished");
    return CreditResult::Credited;
}

bool SaveKeeper::Save()
{
    return _store.Save(_data);
}

std::optional<std::vector<uint8_t>> SaveKeeper::GetSaveDataBytes() const
{
    if (!_loaded)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!EncodeSaveData(_data, bytes, error))
    {
        log::Error("The save record cannot be encoded: {}.", error);
        return std::nullopt;
    }
    return bytes;
}

bool SaveKeeper::PutSaveDataBytes(std::span<const uint8_t> bytes)
{
    SaveData decoded;
    std::string error;
    if (!DecodeSaveData(bytes, decoded, error))
    {
        log::Error("Received save data is not a save record ({}); the record is unchanged.", error);
        return false;
    }
    // Other methods dereference the tables without a check, so a decoded record that lacks one
    // must be completed before it becomes `_data`.
    decoded.CreateMissingTables();
    _data = std::move(decoded);
    _loaded = true;
    return true;
}

std::string SaveKeeper::GenerateNewPlayerName()
{
    // The number passed is that of the coming run: after 4 attempts the generator gets 5. Only
    // memory changes here, and a later Save writes the name.
    _data.CurrentPlayerName = NameGenerator::GenerateName(WrapAdd(_data.Attempts, 1), _random);
    return *_data.CurrentPlayerName;
}

void SaveKeeper::UpdateRecords(float distanceTraveled, int32_t coinsCollected, const IntTable& enemiesKilled,
                               const std::string* killerId, int32_t playDurationMilli)
{
    // Done before Attempts goes up, since GenerateNewPlayerName adds the 1 itself.
    if (!_data.CurrentPlayerName)
        GenerateNewPlayerName();
    _data.Attempts = WrapAdd(_data.Attempts, 1);
    _data.DistanceTraveled += distanceTraveled;
    _data.Coins = SaturatingAdd(_data.Coins, coinsCollected);
    _data.PlayDurationMilli = WrapAdd(_data.PlayDurationMilli, playDurationMilli);

    FloatTable& bests = *_data.Bests;
    for (const auto& [key, count] : enemiesKilled)
    {
        // Totals add up over runs while the "kills_" best keeps the largest count of one run: 3
        // kills and then 5 leave a total of 8 and a best of 5.
        _data.EnemiesKilled->Set(key, WrapAdd(_data.EnemiesKilled->ValueOr(key, 0), count));
        const std::string bestKey = "kills_" + key;
        const float* best = bests.Find(bestKey);
        if (!best || *best < static_cast<float>(count))
            bests.Set(bestKey, static_cast<float>(count));
    }
    if (killerId)
        _data.KilledBy->Set(*killerId, WrapAdd(_data.KilledBy->ValueOr(*killerId, 0), 1));
    if (const float* best = bests.Find("distance_traveled"); !best || distanceTraveled > *best)
        bests.Set("distance_traveled", distanceTraveled);
    if (const float* best = bests.Find("coins_collected");
        !best || *best < static_cast<float>(coinsCollected))
        bests.Set("coins_collected", static_cast<float>(coinsCollected));

    FloatTable& topTen = *_data.BestMileages;
    // Names are the keys, so a name already listed keeps the distance it has and the table stays
    // as it is.
    if (!topTen.Contains(*_data.CurrentPlayerName))
    {
        // Sorted as a copy and put back whole. With ten entries ending at 300, a new 300 sorts
        // eleventh and is cut off, while a new 301 pushes the last one out.
        auto entries = topTen.Entries();
        entries.emplace_back(*_data.CurrentPlayerName, distanceTraveled);
        // Farthest first; equal distances keep their order, so a newcomer ranks below its equals.
        // A NaN distance (only a hand-made file holds one) ranks last instead of breaking the sort.
        auto rank = [](float d) { return std::isnan(d) ? -std::numeric_limits<float>::infinity() : d; };
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const auto& a, const auto& b) { return rank(a.second) > rank(b.second); });
        // A table longer than ten can only come from outside; it is brought back to ten too.
        if (entries.size() > kTopTenSize)
            entries.resize(kTopTenSize);
        topTen.Assign(std::move(entries));
    }
    Save();
}

void SaveKeeper::ModifyCoins(int32_t amount)
{
    _data.Coins = SaturatingAdd(_data.Coins, amount);
    Save();
}

int32_t SaveKeeper::InvItemCount(std::string_view itemId) const
{
    return _data.Inventory->ValueOr(itemId, 0);
}

bool SaveKeeper::HasItem(std::string_view itemId) const
{
    return InvItemCount(itemId) > 0;
}

void SaveKeeper::ConsumeItem(std::string_view itemId)
{
    if (HasItem(itemId))
        _data.Inventory->Set(itemId, InvItemCount(itemId) - 1);
    Save();
}

void SaveKeeper::ModifyInventory(std::string_view key, int32_t amount)
{
    _data.Inventory->Set(key, WrapAdd(InvItemCount(key), amount));
    Save();
}

bool SaveKeeper::BuyItem(std::string_view itemId, int32_t price)
{
    // A negative price would add coins, so it is refused too. Past this test 0 <= price <= Coins
    // holds, so the plain subtraction can neither overflow nor leave a debt.
    if (price < 0 || _data.Coins < price)
        return false;
    _data.Coins -= price;
    _data.Inventory->Set(itemId, WrapAdd(InvItemCount(itemId), 1));
    Save();
    return true;
}

int32_t SaveKeeper::GetEnemyKillsTotal(std::string_view key) const
{
    return _data.EnemiesKilled->ValueOr(key, 0);
}

float SaveKeeper::GetBest(std::string_view key) const
{
    return _data.Bests->ValueOr(key, 0.0f);
}

SaveDate SaveKeeper::Today() const
{
    return SaveDate::AtMidnight(_clock.TodayLocal(), DateKind::Local);
}

int32_t SaveKeeper::GetAdsPlayed() const
{
    // A count from an earlier day reads as 0 without being cleared; AdPlayed starts it again at 1.
    return _data.AdsSeenTime == Today() ? _data.AdsSeen : 0;
}

void SaveKeeper::AdPlayed()
{
    // Read once, so midnight passing between the test and the store cannot mix two days.
    const SaveDate today = Today();
    if (_data.AdsSeenTime == today)
        _data.AdsSeen = WrapAdd(_data.AdsSeen, 1);
    else
    {
        _data.AdsSeen = 1;
        _data.AdsSeenTime = today;
    }
    Save();
}

void SaveKeeper::SetCoinGunUnlocked()
{
    _data.CoinGunUnlocked = true;
    Save();
}

std::chrono::local_seconds SaveKeeper::GetNextDailyRewardTime() const
{
    return std::chrono::local_days(_clock.TodayLocal()) + std::chrono::days(1);
}

void SaveKeeper::SetDailyRewardClaim()
{
    _data.DailyRewardClaim = Today();
    Save();
}

void SaveKeeper::SetDailyRewardAdClaim()
{
    _data.DailyRewardAdClaim = Today();
    Save();
}

bool SaveKeeper::ClaimDailyReward(bool advert, int32_t coins, std::string_view itemId)
{
    // A reference to one of two separate dates, so the free and the advert reward can both be
    // claimed on the same day.
    SaveDate& claim = advert ? _data.DailyRewardAdClaim : _data.DailyRewardClaim;
    if (claim == Today())
        return false;
    if (itemId.empty())
        _data.Coins = SaturatingAdd(_data.Coins, coins);
    else
        _data.Inventory->Set(itemId, WrapAdd(InvItemCount(itemId), 1));
    claim = Today();
    Save();
    return true;
}
} // namespace gm
