#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
struct AchievementDefinition
{
    std::string id;
    std::string title;
    // Progress that unlocks it; 0 for an achievement that is only ever unlocked outright.
    int progressTarget = 0;
    // A game event that unlocks it on its own (the store's generic rule); empty for none.
    std::string unlockEvent;
};

// The local achievements store: definitions, unlocks and progress, kept in a small JSON
// file in the data folder. A missing or damaged file starts empty (and says so in the log).
class AchievementsStore
{
public:
    explicit AchievementsStore(std::filesystem::path file);

    void Define(AchievementDefinition definition);
    const std::vector<AchievementDefinition>& Definitions() const { return _definitions; }

    // Both save the file when something changed. Unknown ids are kept (and saved) as well.
    void Unlock(std::string_view id);
    void AddProgress(std::string_view id, int amount);
    bool IsUnlocked(std::string_view id) const;
    int Progress(std::string_view id) const;

    // The generic rule: every definition whose unlock event is `eventName` unlocks.
    void HandleEvent(std::string_view eventName);

private:
    struct State
    {
        std::string id;
        bool unlocked = false;
        int progress = 0;
    };
    State& StateOf(std::string_view id);
    const State* FindState(std::string_view id) const;
    const AchievementDefinition* FindDefinition(std::string_view id) const;
    void Load();
    void Save() const;

    std::filesystem::path _file;
    std::vector<AchievementDefinition> _definitions;
    std::vector<State> _states;
};
} // namespace gm
