/*
 * Puts one SaveKeeper behind a component of the engine. Calls that read or change the record go
 * through Keeper, which creates the keeper and loads the record on first use, whichever call comes
 * first. Update and Flush look at `_keeper` directly and so never create it. Awake registers a
 * flush hook with the engine and OnDestroy takes it back. The volume and mute setters change only
 * memory, so they need a later Save to last.
 */
#include "persistence/SaveManager.h"

namespace gm
{
// Calling Keeper here puts the first load at start-up instead of in the middle of some later
// query. The hook's lambda holds `this`, so it must be removed before the component goes.
void SaveManager::Awake()
{
    Keeper();
    _flushHook = GetEngine().AddFlushHook([this] { Flush(); });
}

void SaveManager::OnDestroy()
{
    // Only the instance registered a hook; the keeper's writer finishes its last save as it goes.
    if (_flushHook != 0)
        GetEngine().RemoveFlushHook(_flushHook);
    // Zero stands for no hook, so a second call removes nothing.
    _flushHook = 0;
}

// Saves are written in the background and can fail after Save has returned, so news of a failure
// is polled for here and shown to the player as a notice.
void SaveManager::Update()
{
    // Every save of a run of failures would say the same; the writer tells once per run.
    if (_keeper && _keeper->TakeFailureNews(_failure))
        GetEngine().Notices().Post(std::string(kCannotSaveNotice) + _failure);
}

bool SaveManager::Flush()
{
    // Without a keeper nothing has been queued, so there is nothing to wait for and true is the
    // answer.
    return _keeper ? _keeper->Flush() : true;
}

SaveKeeper& SaveManager::Keeper()
{
    if (!_keeper)
    {
        Engine& engine = GetEngine();
        // A folder that cannot be made is said once by whoever made the engine, and each save
        // then says it cannot be written; the game goes on either way.
        std::error_code ec;
        // The overload with an error_code reports a failure there instead of throwing, which lets
        // the keeper be made all the same.
        std::filesystem::create_directories(engine.GetPaths().dataDir, ec);
        _keeper.emplace(engine.GetPaths().dataDir, engine.Clock(), engine.GetRandom());
        // Loaded before the reference is handed out, so no caller sees the record still empty.
        _keeper->Load();
    }
    return *_keeper;
}

void SaveManager::Load()
{
    // Replaces the record in memory with the stored one, so settings changed since the last Save
    // are lost.
    Keeper().Load();
}
bool SaveManager::Save()
{
    return Keeper().Save();
}
std::optional<std::vector<uint8_t>> SaveManager::GetSaveDataBytes()
{
    return Keeper().GetSaveDataBytes();
}
bool SaveManager::PutSaveDataBytes(std::span<const uint8_t> bytes)
{
    return Keeper().PutSaveDataBytes(bytes);
}
int32_t SaveManager::GetTotalPlayMilliSec()
{
    return Keeper().GetTotalPlayMilliSec();
}
std::string SaveManager::GenerateNewPlayerName()
{
    return Keeper().GenerateNewPlayerName();
}
std::optional<std::string> SaveManager::GetPlayerName()
{
    // Returned as a copy, unlike the keeper's reference, so the caller's name stays the same when
    // a new one is generated.
    return Keeper().GetPlayerName();
}
int32_t SaveManager::GetAttempts()
{
    return Keeper().GetAttempts();
}
float SaveManager::GetDistance()
{
    return Keeper().GetDistance();
}

void SaveManager::UpdateRecords(float distanceTraveled, int32_t coinsCollected, const IntTable& enemiesKilled,
                                const std::string* killerId, int32_t playDuration)
{
    Keeper().UpdateRecords(distanceTraveled, coinsCollected, enemiesKilled, killerId, playDuration);
}

int32_t SaveManager::GetCoins()
{
    return Keeper().GetCoins();
}
void SaveManager::ModifyCoins(int32_t amount)
{
    Keeper().ModifyCoins(amount);
}
bool SaveManager::CoinsFit(int32_t amount)
{
    return Keeper().CoinsFit(amount);
}
SaveKeeper::CreditResult SaveManager::CreditPurchase(std::string_view transactionId, int32_t coins)
{
    // Waits for the disk before returning, while ModifyCoins only queues its save, so this call
    // can take noticeably longer.
    return Keeper().CreditPurchase(transactionId, coins);
}
bool SaveManager::ClaimDailyReward(bool advert, int32_t coins, std::string_view itemId)
{
    return Keeper().ClaimDailyReward(advert, coins, itemId);
}
bool SaveManager::BuyItem(std::string_view itemId, int32_t price)
{
    return Keeper().BuyItem(itemId, price);
}
int32_t SaveManager::InvItemCount(std::string_view itemId)
{
    return Keeper().InvItemCount(itemId);
}
bool SaveManager::HasItem(std::string_view itemId)
{
    return Keeper().HasItem(itemId);
}
void SaveManager::ConsumeItem(std::string_view itemId)
{
    Keeper().ConsumeItem(itemId);
}
const IntTable& SaveManager::GetInventory()
{
    // A reference to the live table, not a copy: later changes to the inventory show through it.
    return Keeper().GetInventory();
}
void SaveManager::ModifyInventory(std::string_view key, int32_t amount)
{
    Keeper().ModifyInventory(key, amount);
}
int32_t SaveManager::GetEnemyKillsTotal(std::string_view key)
{
    return Keeper().GetEnemyKillsTotal(key);
}
float SaveManager::GetBest(std::string_view key)
{
    return Keeper().GetBest(key);
}
const FloatTable& SaveManager::GetTopTen()
{
    return Keeper().GetTopTen();
}
const IntTable& SaveManager::GetKilledBy()
{
    return Keeper().GetKilledBy();
}
int32_t SaveManager::GetAdsPlayed()
{
    return Keeper().GetAdsPlayed();
}
void SaveManager::AdPlayed()
{
    Keeper().AdPlayed();
}
bool SaveManager::IsCoinGunUnlocked()
{
    return Keeper().IsCoinGunUnlocked();
}
void SaveManager::SetCoinGunUnlocked()
{
    Keeper().SetCoinGunUnlocked();
}
std::chrono::local_seconds SaveManager::GetNextDailyRewardTime()
{
    return Keeper().GetNextDailyRewardTime();
}
bool SaveManager::IsDailyRewardClaimed()
{
    return Keeper().IsDailyRewardClaimed();
}
bool SaveManager::IsDailyRewardAdClaimed()
{
    return Keeper().IsDailyRewardAdClaimed();
}
void SaveManager::SetDailyRewardClaim()
{
    Keeper().SetDailyRewardClaim();
}
void SaveManager::SetDailyRewardAdClaim()
{
    Keeper().SetDailyRewardAdClaim();
}
void SaveManager::ChangeBgmVolume(float volume)
{
    Keeper().ChangeBgmVolume(volume);
}
void SaveManager::ChangeSfxVolume(float volume)
{
    Keeper().ChangeSfxVolume(volume);
}
void SaveManager::MuteBgm(bool muted)
{
    Keeper().MuteBgm(muted);
}
void SaveManager::MuteSfx(bool muted)
{
    Keeper().MuteSfx(muted);
}
float SaveManager::GetBgmVolume()
{
    return Keeper().GetBgmVolume();
}
float SaveManager::GetSfxVolume()
{
    return Keeper().GetSfxVolume();
}
bool SaveManager::IsBgmMuted()
{
    return Keeper().IsBgmMuted();
}
bool SaveManager::IsSfxMuted()
{
    return Keeper().IsSfxMuted();
}
const SaveData& SaveManager::Data()
{
    // The live record as well, so a caller that wants to compare it with a later state must copy
    // it first.
    return Keeper().Data();
}
} // namespace gm
