/*
 * Shows how a finished run went and lets the player switch between three lists. SetSessionResult
 * stores the figures, writes the title, opens the kill list and may unlock the coin gun. The three
 * Show methods share one path: Select colours the tabs, ClearLines empties the scroller, and
 * AddLine makes a tile per row. BestRunWatch decides the badge, and SaveManager supplies the other
 * two lists and the balance.
 */
#include "runend/InGameResultPanel.h"

#include "economy/StoreItemManager.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/format/NetFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "run/GameManager.h"
#include "runend/BestRunWatch.h"
#include "runend/ResultBox.h"

#include <vector>

namespace gm
{
void InGameResultPanel::Awake()
{
    GetScene().RegisterInterface<IResultPanel>(this);
}

void InGameResultPanel::OnDestroy()
{
    GetScene().UnregisterInterface<IResultPanel>(this);
}

void InGameResultPanel::OnEnable()
{
    if (GameManager* game = GameManager::Registered())
    {
        game->MovingPaused = true;
        game->SetStatus(GameManager::GameStatus::GameOver);
    }
    Player::LastUsedWeapon.reset();
}

void InGameResultPanel::OnDisable()
{
    if (GameManager* game = GameManager::Registered())
        game->MovingPanelPaused = false;
}

void InGameResultPanel::SetSessionResult(float distance, int32_t kills, int32_t coins,
                                         const EnemyKillTable& enemyKills)
{
    // Stored before ShowSessionResults, which builds its rows from _enemyKills, now and whenever
    // that view is opened again.
    _distance = distance;
    _kills = kills;
    _coins = coins;
    _enemyKills = enemyKills;
    if (ui::Text* title = Title.Get())
    {
        NetFormat::FormatTo(_line, "Distance traveled: {0:N2}m\nKills: {1}\nCoins: {2}", distance, kills,
                            coins);
        title->SetText(_line);
    }
    ShowSessionResults();
    if (GameObject* badge = NewBest.Get())
    {
        // Set either way, so a badge left on by an earlier result goes off; with no watch or no
        // earlier best it stays off.
        const BestRunWatch* watch = BestRunWatch::Registered();
        badge->SetActive(watch && watch->IsNewBest(distance));
    }
    if (const StoreItemManager* store = StoreItemManager::Instance())
        UnlockCoinGunIfDue(store->CoinGunUnlocksAt);
}

// With a threshold of 1000, a balance of 999 leaves the gun locked and 1000 unlocks it. Without a
// save manager nothing happens, and the result is false.
bool InGameResultPanel::UnlockCoinGunIfDue(int32_t unlocksAt)
{
    SaveManager* save = SaveManager::Instance();
    // The saved balance already holds this run's coins: the run was booked before the panel.
    if (!save || save->IsCoinGunUnlocked() || save->GetCoins() < unlocksAt)
        return false;
    // The flag goes in before the announcement, so a further call stops at the check above.
    save->SetCoinGunUnlocked();
    if (GameObject* screen = CoinGunUnlockScreen.Get())
        screen->SetActive(true);
    log::Info("Coin gun unlocked at {} coins", save->GetCoins());
    return true;
}

void InGameResultPanel::ClearLines()
{
    GameObject* scroller = Scroller.Get();
    if (!scroller)
        return;
    // Switched off at once: destruction waits for the end of the frame, and the list must not
    // draw the old lines beside the new ones meanwhile.
    std::vector<Transform*> children = scroller->GetTransform().Children();
    // The list is a copy, so changes to the scroller's children do not disturb the loop.
    for (Transform* child : children)
    {
        child->GetGameObject().SetActive(false);
        GetScene().Destroy(child->GetGameObject());
    }
}

void InGameResultPanel::AddLine(std::string_view text, DamageSource::Type type)
{
    GameObject* scroller = Scroller.Get();
    if (!scroller || !TileTemplate)
        return;
    GameObject& line = GetScene().Instantiate(*TileTemplate, scroller);
    if (auto* box = line.GetComponent<ResultBox>())
        box->UpdateText(text, type);
}

void InGameResultPanel::Select(View view)
{
    _shown = view;
    // A view's number is its tab's index: TopTen is 1, so Tabs[1] takes the selected colour and
    // the other two go back to TabColor.
    for (std::size_t i = 0; i < Tabs.size(); ++i)
        if (ui::Image* tab = Tabs[i].Get())
            tab->Color = i == static_cast<std::size_t>(view) ? SelectedTabColor : TabColor;
}

void InGameResultPanel::ShowSessionResults()
{
    Select(View::ThisRun);
    ClearLines();
    for (const auto& [source, count] : _enemyKills)
    {
        if (!source)
            continue;
        // _line is rewritten for each row, so the view AddLine gets is good only until the next
        // FormatTo.
        NetFormat::FormatTo(_line, "{0}: {1}", source->Name, count);
        AddLine(_line, source->DamageType);
    }
}

void InGameResultPanel::ShowTopTen()
{
    Select(View::TopTen);
    ClearLines();
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    for (const auto& [designation, distance] : save->GetTopTen())
    {
        // The format drops trailing zeros: 480 m shows as "480 m" and 480.25 m as "480.25 m".
        NetFormat::FormatTo(_line, "{0}: {1:0.##} m", designation, distance);
        // No damage source belongs to a distance, so the row carries the type of None.
        AddLine(_line, DamageSource::None().DamageType);
    }
}

void InGameResultPanel::ShowDeathStats()
{
    Select(View::KilledBy);
    ClearLines();
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    for (const auto& [id, count] : save->GetKilledBy())
    {
        // A save from an older or newer game (or from the cloud) may name a killer this game
        // does not know; it has no name to show, so it is left out.
        const DamageSource* source = DamageSource::GetDamageSourceByKey(id);
        if (!source)
        {
            log::Debug("Death statistics: unknown killer \"{}\" left out", id);
            continue;
        }
        NetFormat::FormatTo(_line, "{0}: {1:0}", source->Name, count);
        AddLine(_line, source->DamageType);
    }
}
} // namespace gm
