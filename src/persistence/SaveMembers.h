#pragma once

#include "persistence/SaveData.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

namespace gm
{
// What a member of the save record holds; it follows from the type the member pointer points to.
enum class SaveMemberKind : uint8_t
{
    Text,
    Int,
    Float,
    Date,
    Bool,
    IntTable,
    FloatTable,
};

// Alternatives in the order of SaveMemberKind.
using SaveMemberPointer =
    std::variant<std::optional<std::string> SaveData::*, int32_t SaveData::*, float SaveData::*,
                 SaveDate SaveData::*, bool SaveData::*, std::optional<IntTable> SaveData::*,
                 std::optional<FloatTable> SaveData::*>;
static_assert(std::is_same_v<
              std::variant_alternative_t<static_cast<size_t>(SaveMemberKind::FloatTable), SaveMemberPointer>,
              std::optional<FloatTable> SaveData::*>);

struct SaveMember
{
    std::string_view name; // as the file stores it
    SaveMemberPointer pointer;

    constexpr SaveMemberKind Kind() const { return static_cast<SaveMemberKind>(pointer.index()); }
};

// The members of the record in the order of the file. The encoder, the decoder and the JSON form
// all walk this one list, so a member added here is written, read and shown alike.
inline constexpr std::array<SaveMember, 19> kSaveMembers = {{
    {"CurrentPlayerName", &SaveData::CurrentPlayerName},
    {"Attempts", &SaveData::Attempts},
    {"Coins", &SaveData::Coins},
    {"DistanceTraveled", &SaveData::DistanceTraveled},
    {"EnemiesKilled", &SaveData::EnemiesKilled},
    {"Inventory", &SaveData::Inventory},
    {"DailyRewardClaim", &SaveData::DailyRewardClaim},
    {"DailyRewardAdClaim", &SaveData::DailyRewardAdClaim},
    {"Bests", &SaveData::Bests},
    {"BestMileages", &SaveData::BestMileages},
    {"KilledBy", &SaveData::KilledBy},
    {"AdsSeen", &SaveData::AdsSeen},
    {"AdsSeenTime", &SaveData::AdsSeenTime},
    {"CoinGunUnlocked", &SaveData::CoinGunUnlocked},
    {"VolumeBGM", &SaveData::VolumeBGM},
    {"VolumeSFX", &SaveData::VolumeSFX},
    {"MutedBGM", &SaveData::MutedBGM},
    {"MutedSFX", &SaveData::MutedSFX},
    {"PlayDurationMilli", &SaveData::PlayDurationMilli},
}};

inline constexpr std::array<std::string_view, kSaveMembers.size()> kSaveMemberNames = []
{
    std::array<std::string_view, kSaveMembers.size()> names{};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = kSaveMembers[i].name;
    return names;
}();

// Calls `f` with the member of `data` that `member` points to, typed.
template <typename Data, typename F> decltype(auto) VisitMember(const SaveMember& member, Data& data, F&& f)
{
    static_assert(std::is_same_v<std::remove_const_t<Data>, SaveData>);
    return std::visit([&](auto pointer) -> decltype(auto) { return f(data.*pointer); }, member.pointer);
}
} // namespace gm
