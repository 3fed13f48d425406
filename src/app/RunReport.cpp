/*
 * Gathers the state of the current run, the tallies of the whole process and the save into one
 * JSON text, and writes it to a file. It only reads, from whichever managers are registered at
 * that moment, so it has to be called while the game's objects still exist. A missing manager
 * gives zeros, "none", null or an empty object instead of an error, so a reader finds the same
 * top-level keys each time; only the window entry depends on the caller.
 */
#include "app/RunReport.h"

#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/sdl/Window.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "run/DamageTaken.h"
#include "run/GameManager.h"
#include "run/IRunHud.h"
#include "run/LevelManager.h"
#include "runend/ReviveScreen.h"
#include "weapons/Weapon.h"
#include "world/EPickupType.h"
#include "world/WorldTally.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace gm::app
{
namespace
{
// Three decimals are plenty to compare runs, and keep the report readable.
double Round(float v)
{
    // Widened to double before scaling, so the result prints as a short decimal: 12.34567 becomes
    // 12345.67, rounds to 12346 and ends as 12.346. A float would show its own rounding error as
    // extra digits.
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

// Walks the object tree depth first and stores each visible text under its path of object names,
// such as "Hud/Panel/Label". An inactive object cuts off its whole branch. Siblings with the same
// name share a path, so the text visited last replaces the earlier one.
void CollectTexts(const GameObject& object, const std::string& path, nlohmann::json& out)
{
    if (!object.ActiveInHierarchy())
        return;
    if (const auto* text = object.GetComponent<ui::Text>(); text && text->IsActiveAndEnabled())
        out[path] = text->GetText();
    for (const Transform* child : object.GetTransform().Children())
    {
        const GameObject& c = child->GetGameObject();
        CollectTexts(c, path + "/" + c.Name(), out);
    }
}

nlohmann::json HeroJson()
{
    const GameManager* game = GameManager::Registered();
    // The cast also gives null when the registered object is not a Player, and the report then
    // holds null for the hero.
    const auto* hero = game ? dynamic_cast<const Player*>(game->SingletonPlayer.Get()) : nullptr;
    if (!hero)
        return nullptr;
    const Vec3 p = hero->GetTransform().Position();
    const Weapon* weapon = hero->CurrentWeapon();
    nlohmann::json j;
    j["x"] = Round(p.x);
    j["y"] = Round(p.y);
    j["health"] = Round(hero->Health());
    j["grounded"] = hero->IsGrounded();
    // Without a weapon both fields are null, which keeps "no weapon" apart from an empty name or
    // tier 0. Both branches are wrapped as JSON because the conditional needs one common type.
    j["weapon"] = weapon ? nlohmann::json(weapon->WeaponName) : nlohmann::json(nullptr);
    j["tier"] = weapon ? nlohmann::json(weapon->WeaponTier) : nlohmann::json(nullptr);
    j["shotsFired"] = hero->ShotsFired();
    return j;
}
} // namespace

std::string RunReportJson(const WindowTally* window)
{
    // Objects of this JSON type keep their keys sorted by name, so the order of the assignments
    // below does not show in the output.
    nlohmann::json j;
    const GameManager* game = GameManager::Registered();
    const LevelManager* level = LevelManager::Registered();
    Engine* engine = Engine::Active();
    j["scene"] = engine ? engine->ActiveScene().Name() : std::string();
    j["status"] = game ? ToString(game->Status) : "none";
    j["distance"] = level ? Round(level->DistanceTraveled) : 0.0;
    j["speed"] = level ? Round(level->Speed) : 0.0;
    j["timeLeft"] = game ? Round(game->TimeLeft) : 0.0;
    j["points"] = game ? Round(game->Points) : 0.0;
    j["coins"] = game ? game->Coins : 0;
    nlohmann::json kills = nlohmann::json::object();
    kills["greenZombies"] = game ? game->GreenZombiesKilled : 0;
    kills["blueZombies"] = game ? game->BlueZombiesKilled : 0;
    kills["securityDrones"] = game ? game->SecurityDronesKilled : 0;
    kills["miniBosses"] = game ? game->MiniBossesKilled : 0;
    kills["barricades"] = game ? game->BarricadesKilled : 0;
    j["kills"] = kills;
    // The same count as kills.miniBosses, repeated at the top level.
    j["bossesKilled"] = game ? game->MiniBossesKilled : 0;
    // Health lost by what took it, keyed by the damage sources' ids (every source, 0 included).
    // Deaths by their killer ("none": left the world's bounds).
    nlohmann::json damage = nlohmann::json::object();
    nlohmann::json deaths = nlohmann::json::object();
    const DamageTaken* taken = DamageTaken::Registered();
    // Walks the table of sources rather than the recorded damage, so a new source gets its entries
    // without a change here.
    for (const auto& [id, source] : DamageSource::DamageSourceByKey())
    {
        damage[id] = taken ? Round(taken->By(source->DamageType)) : 0.0;
        deaths[id] = taken ? taken->DeathsBy(source->DamageType) : 0;
    }
    j["damageTaken"] = damage;
    j["deaths"] = deaths;
    j["hero"] = HeroJson();
    // What the level handed out: copies spawned by template, pickups taken by kind.
    nlohmann::json spawned = nlohmann::json::object();
    nlohmann::json pickups = nlohmann::json::object();
    // With no tally registered both objects stay empty. Otherwise pickups list these four kinds
    // even at 0, while spawned holds just the names the tally has; a new pickup kind must be added
    // to the list by hand.
    if (const WorldTally* tally = WorldTally::Registered())
    {
        for (const auto& [name, count] : tally->Spawned())
            spawned[name] = count;
        for (const EPickupType type :
             {EPickupType::Weapon, EPickupType::Health, EPickupType::AntiVirus, EPickupType::Coin})
            pickups[ToString(type)] = tally->Pickups(type);
    }
    j["spawned"] = spawned;
    j["pickups"] = pickups;
    nlohmann::json hud = nlohmann::json::object();
    // A HUD may be current without having an object; the texts then stay empty.
    if (IRunHud* current = IRunHud::Current())
        if (const GameObject* root = current->HudObject())
            CollectTexts(*root, root->Name(), hud);
    j["hud"] = hud;

    // The games played in this process, and the save as the last one left it.
    const ReviveScreen::Counts& ends = ReviveScreen::ProgramCounts();
    j["runsFinished"] = ends.runsEnded;
    j["revives"] = {{"free", ends.free},
                    {"owned", ends.owned},
                    {"coins", ends.coins},
                    {"advert", ends.advert},
                    {"advertWeapon", ends.advertWeapon}};
    // Stays null without a save manager, so that case differs from a save with no attempts.
    nlohmann::json saved = nullptr;
    if (SaveManager* save = SaveManager::Registered())
    {
        saved = nlohmann::json::object();
        saved["Attempts"] = save->GetAttempts();
        // An array keeps the order the save gives; an object would sort the entries by name and
        // merge equal names.
        nlohmann::json topTen = nlohmann::json::array();
        for (const auto& [name, distance] : save->GetTopTen())
            topTen.push_back({{"name", name}, {"distance", Round(distance)}});
        saved["topTen"] = topTen;
        nlohmann::json killedBy = nlohmann::json::object();
        for (const auto& [id, count] : save->GetKilledBy())
            killedBy[id] = count;
        saved["KilledBy"] = killedBy;
    }
    j["save"] = saved;
    if (window)
        j["window"] = {{"presented", window->presented},
                       {"seconds", std::round(window->seconds * 1000.0) / 1000.0}};
    return j.dump(2) + "\n";
}

bool WriteRunReport(const std::filesystem::path& file, std::string& error, const WindowTally* window)
{
    // Binary mode keeps the line ends the same on each platform, and truncation drops an older
    // report.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out)
        out << RunReportJson(window);
    // A failed open skips the write and leaves the stream in its failed state, so this one test
    // covers that case and an error during the write.
    if (!out)
    {
        error = "cannot write the report to " + file.string();
        return false;
    }
    return true;
}
} // namespace gm::app
