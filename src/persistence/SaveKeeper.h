#pragma once

#include "persistence/CreditedPurchases.h"
#include "persistence/SaveData.h"
#include "persistence/SaveStore.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gm
{
class IClock;
class Random;

// The save record and its typed operations, without the engine: SaveManager is the component
// that carries one. Operations documented "writes" save the whole record before returning (it is
// encoded at once and written to the disk in the background; Flush waits for the disk); the
// others change only the record in memory and rely on a later Save.
class SaveKeeper
{
public:
    // The record stays empty (GetSaveDataBytes gives nothing) until Load.
    SaveKeeper(const std::filesystem::path& dataDir, const IClock& clock, Random& random);

    void Load();
    bool Save();
    // Waits until the last save is on the disk; false when it could not be written.
    bool Flush() { return _store.Flush(); }
    // Once per run of failed saves, why in a few words for the player.
    bool TakeFailureNews(std::string& reason) { return _store.TakeFailureNews(reason); }

    // The record as the file holds it; nothing before Load.
    std::optional<std::vector<uint8_t>> GetSaveDataBytes() const;
    // Replaces the record with the one decoded from `bytes` (outside input: a cloud download)
    // and creates any missing table; does not write. Bytes that do not decode leave the record
    // unchanged and return false, with a log line.
    bool PutSaveDataBytes(std::span<const uint8_t> bytes);

    int32_t GetTotalPlayMilliSec() const { return _data.PlayDurationMilli; }
    std::string GenerateNewPlayerName();
    const std::optional<std::string>& GetPlayerName() const { return _data.CurrentPlayerName; }
    int32_t GetAttempts() const { return _data.Attempts; }
    float GetDistance() const { return _data.DistanceTraveled; }

    // Folds one finished run into the record (killerId: the killer's damage-source id, or null);
    // writes.
    void UpdateRecords(float distanceTraveled, int32_t coinsCollected, const IntTable& enemiesKilled,
                       const std::string* killerId, int32_t playDurationMilli);

    int32_t GetCoins() const { return _data.Coins; }
    // The balance saturates at the ends of its 32-bit field instead of wrapping round.
    void ModifyCoins(int32_t amount); // writes
    // Whether `amount` more coins fit in the balance without passing its maximum.
    bool CoinsFit(int32_t amount) const;

    enum class CreditResult
    {
        Credited,        // the coins are on the disk
        AlreadyCredited, // an earlier delivery of the same purchase was credited
        NotSaved,        // the save could not be written: nothing credited
    };
    // Credits the coins of a store purchase once however often the store delivers it, a crash
    // at any point included: see CreditedPurchases for the order of the writes. Waits for the
    // disk. Only Credited and AlreadyCredited may be confirmed to the store.
    CreditResult CreditPurchase(std::string_view transactionId, int32_t coins);
    // Tests stop the process between the steps of a credit through this: called with "begun",
    // "saved" and "finished" once each is on the disk.
    using CreditStepHook = std::function<void(std::string_view step)>;
    void SetCreditStepHook(CreditStepHook hook) { _creditStep = std::move(hook); }
    const CreditedPurchases& Credits() const { return _credits; }
    // The file beside the save that holds the credited purchases.
    static constexpr const char* kCreditedPurchasesFile = "purchases.credited.json";
    int32_t InvItemCount(std::string_view itemId) const;
    bool HasItem(std::string_view itemId) const;
    void ConsumeItem(std::string_view itemId); // writes, owned or not
    const IntTable& GetInventory() const { return *_data.Inventory; }
    void ModifyInventory(std::string_view key, int32_t amount); // writes
    // One unit of `itemId` for `price` coins, charged and granted in one change and one save, so
    // no failure between two writes can grant an unpaid item. False, changing nothing, when the
    // balance is below the price or the price is negative.
    bool BuyItem(std::string_view itemId, int32_t price); // writes

    int32_t GetEnemyKillsTotal(std::string_view key) const;
    float GetBest(std::string_view key) const;
    const FloatTable& GetTopTen() const { return *_data.BestMileages; }
    const IntTable& GetKilledBy() const { return *_data.KilledBy; }

    int32_t GetAdsPlayed() const;
    void AdPlayed(); // writes
    bool IsCoinGunUnlocked() const { return _data.CoinGunUnlocked; }
    void SetCoinGunUnlocked(); // writes

    // The coming local midnight.
    std::chrono::local_seconds GetNextDailyRewardTime() const;
    bool IsDailyRewardClaimed() const { return _data.DailyRewardClaim == Today(); }
    bool IsDailyRewardAdClaimed() const { return _data.DailyRewardAdClaim == Today(); }
    void SetDailyRewardClaim();   // writes
    void SetDailyRewardAdClaim(); // writes
    // Today's free (or, with `advert`, advert) reward: `coins` coins, or one unit of `itemId` when
    // it is not empty, granted and marked claimed in one change and one save. False, changing
    // nothing, when it was claimed today already.
    bool ClaimDailyReward(bool advert, int32_t coins, std::string_view itemId); // writes

    void ChangeBgmVolume(float volume) { _data.VolumeBGM = volume; }
    void ChangeSfxVolume(float volume) { _data.VolumeSFX = volume; }
    void MuteBgm(bool muted) { _data.MutedBGM = muted; }
    void MuteSfx(bool muted) { _data.MutedSFX = muted; }
    float GetBgmVolume() const { return _data.VolumeBGM; }
    float GetSfxVolume() const { return _data.VolumeSFX; }
    bool IsBgmMuted() const { return _data.MutedBGM; }
    bool IsSfxMuted() const { return _data.MutedSFX; }

    const SaveData& Data() const { return _data; }
    const SaveStore& Store() const { return _store; }

private:
    SaveDate Today() const;
    // A hash of the record as it is encoded; 0 for one that cannot be encoded.
    static uint64_t Fingerprint(const SaveData& data);
    void Step(std::string_view step) const;

    SaveStore _store;
    CreditedPurchases _credits;
    CreditStepHook _creditStep;
    const IClock& _clock;
    Random& _random;
    SaveData _data;
    bool _loaded = false;
};
} // namespace gm
