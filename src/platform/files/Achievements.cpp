/*
 * Keeps achievement definitions in memory, and the unlocks and progress earned in a JSON file. The
 * two lists are tied only by id, so a state can exist without a definition and the other way
 * round. The constructor loads the saved states; Unlock and AddProgress then change them through
 * StateOf and call Save, which hands over the whole list. Definitions are not saved, so they have
 * to be defined again on each run.
 */
#include "platform/files/Achievements.h"

#include "platform/Log.h"
#include "platform/files/WriteBehind.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace gm
{
AchievementsStore::AchievementsStore(std::filesystem::path file) : _file(std::move(file))
{
    Load();
}

void AchievementsStore::Define(AchievementDefinition definition)
{
    for (auto& d : _definitions)
        if (d.id == definition.id)
        {
            // A repeated id replaces the earlier definition in place, so ids stay unique.
            d = std::move(definition);
            return;
        }
    _definitions.push_back(std::move(definition));
}

// Adds a locked state with no progress when the id is new. The reference points into the vector,
// so a later call that adds an id can invalidate it.
AchievementsStore::State& AchievementsStore::StateOf(std::string_view id)
{
    for (auto& s : _states)
        if (s.id == id)
            return s;
    _states.push_back(State{std::string(id)});
    return _states.back();
}

const AchievementsStore::State* AchievementsStore::FindState(std::string_view id) const
{
    for (const auto& s : _states)
        if (s.id == id)
            return &s;
    return nullptr;
}

const AchievementDefinition* AchievementsStore::FindDefinition(std::string_view id) const
{
    for (const auto& d : _definitions)
        if (d.id == id)
            return &d;
    return nullptr;
}

void AchievementsStore::Unlock(std::string_view id)
{
    State& s = StateOf(id);
    if (s.unlocked)
        return;
    s.unlocked = true;
    log::Debug("Achievement unlocked: {}", id);
    Save();
}

void AchievementsStore::AddProgress(std::string_view id, int amount)
{
    State& s = StateOf(id);
    if (s.unlocked || amount == 0)
        return;
    s.progress += amount;
    const AchievementDefinition* d = FindDefinition(id);
    // With a target of 10 and progress at 8, adding 3 gives 11 and unlocks. Without a definition
    // or a target, progress only counts up.
    if (d && d->progressTarget > 0 && s.progress >= d->progressTarget)
    {
        s.unlocked = true;
        log::Debug("Achievement unlocked: {}", id);
    }
    Save();
}

bool AchievementsStore::IsUnlocked(std::string_view id) const
{
    const State* s = FindState(id);
    return s && s->unlocked;
}

int AchievementsStore::Progress(std::string_view id) const
{
    const State* s = FindState(id);
    return s ? s->progress : 0;
}

void AchievementsStore::HandleEvent(std::string_view eventName)
{
    for (const auto& d : _definitions)
        if (!d.unlockEvent.empty() && d.unlockEvent == eventName)
            Unlock(d.id);
}

void AchievementsStore::Load()
{
    if (_file.empty())
        return;
    // A write of this file may still be queued, and reading before it lands would bring back old
    // contents.
    WriteBehind::Shared().WaitFor(_file);
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec))
        return;
    try
    {
        std::ifstream in(_file);
        const auto json = nlohmann::json::parse(in);
        for (const auto& [id, value] : json.at("achievements").items())
        {
            State& s = StateOf(id);
            s.unlocked = value.value("unlocked", false);
            s.progress = value.value("progress", 0);
        }
    }
    catch (const std::exception& e)
    {
        // The loop may have filled some states before the exception, so they are dropped rather
        // than kept half loaded.
        _states.clear();
        log::Warn("Achievements file {} is damaged ({}); starting without achievements", _file.string(),
                  e.what());
    }
}

void AchievementsStore::Save() const
{
    if (_file.empty())
        return;
    nlohmann::json json;
    auto& list = json["achievements"];
    // Makes an empty list save as {} instead of null.
    list = nlohmann::json::object();
    for (const auto& s : _states)
        list[s.id] = {{"unlocked", s.unlocked}, {"progress", s.progress}};
    // Unlocks come in the middle of a run: the disk is left to the write-behind thread.
    WriteBehind::Shared().Write(_file, json.dump(2), false, "Achievements file");
}
} // namespace gm
