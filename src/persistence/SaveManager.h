#pragma once

#include "persistence/SaveKeeper.h"
#include "platform/core/Singleton.h"

#include <optional>

namespace gm
{
// Owns the save record for the whole app: it loads <data folder>/save.dat when created and
// survives scene loads (a second instance removes itself). The operations are SaveKeeper's; see
// there for which of them write the file. Saves are written in the background; quitting and
// every scene change wait for the last one (the engine's flush hook). When saves start to
// fail (a full disk, a data folder gone or read-only) the game goes on, and the player reads
// once, on the frame, that progress cannot be saved; what was saved before stays on the disk.
class SaveManager : public PersistentSingleton<SaveManager>
{
public:
    void Load();
    bool Save();
    // Waits until the last save is on the disk; false when it could not be written.
    bool Flush();
    std::optional<std::vector<uint8_t>> GetSaveDataBytes();
    bool PutSaveDataBytes(std::span<const uint8_t> bytes);
    int32_t GetTotalPlayMilliSec();
    std::string GenerateNewPlayerName();
    std::optional<std::string> GetPlayerName();
    int32_t GetAttempts();
    float GetDistance();
    // `killerId` is the Id of the damage source that ended the run, or null.
    void UpdateRecords(float distanceTraveled, int32_t coinsCollected, const IntTable& enemiesKilled,
                       const std::string* killerId, int32_t playDuration);
    int32_t GetCoins();
    void ModifyCoins(int32_t amount);
    bool CoinsFit(int32_t amount);
    SaveKeeper::CreditResult CreditPurchase(std::string_view transactionId, int32_t coins);
    int32_t InvItemCount(std::string_view itemId);
    bool HasItem(std::string_view itemId);
    void ConsumeItem(std::string_view itemId);
    // Valid until the record is replaced (PutSaveDataBytes): fetch it again after that.
    const IntTable& GetInventory();
    void ModifyInventory(std::string_view key, int32_t amount);
    bool BuyItem(std::string_view itemId, int32_t price);
    int32_t GetEnemyKillsTotal(std::string_view key);
    float GetBest(std::string_view key);
    const FloatTable& GetTopTen();
    const IntTable& GetKilledBy();
    int32_t GetAdsPlayed();
    void AdPlayed();
    bool IsCoinGunUnlocked();
    void SetCoinGunUnlocked();
    std::chrono::local_seconds GetNextDailyRewardTime();
    bool IsDailyRewardClaimed();
    bool IsDailyRewardAdClaimed();
    void SetDailyRewardClaim();
    void SetDailyRewardAdClaim();
    bool ClaimDailyReward(bool advert, int32_t coins, std::string_view itemId);
    void ChangeBgmVolume(float volume);
    void ChangeSfxVolume(float volume);
    void MuteBgm(bool muted);
    void MuteSfx(bool muted);
    float GetBgmVolume();
    float GetSfxVolume();
    bool IsBgmMuted();
    bool IsSfxMuted();

    const SaveData& Data();
    static constexpr std::string_view kCannotSaveNotice = "Progress cannot be saved: ";

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Made and loaded on first need, normally in Awake.
    SaveKeeper& Keeper();

    std::optional<SaveKeeper> _keeper;
    int _flushHook = 0;
    std::string _failure; // reused for the writer's news
};
} // namespace gm
