#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "run/DamageSource.h"
#include "run/IResultPanel.h"

#include "platform/render/Color.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gm
{
struct Template;
namespace ui
{
class Image;
class Text;
} // namespace ui

// The result panel of the game-over layer: a title summing up the run and a list showing one
// of three views (this run's kills, the top ten, what killed the robots over all runs). It is
// also where the coin gun unlocks once the saved balance reaches the store's threshold.
// Registers as the scene's IResultPanel for its whole life, so the HUD can fill it while the
// layer is still being switched on.
class InGameResultPanel : public Component, public IResultPanel
{
public:
    Handle<ui::Text> Title;
    Handle<GameObject> Scroller;
    const Template* TileTemplate = nullptr;
    Handle<GameObject> CoinGunUnlockScreen;
    // Shown when the run beat the best of the top ten it started with.
    Handle<GameObject> NewBest;

    // The three views, in the order of their tabs.
    enum class View
    {
        ThisRun,
        TopTen,
        KilledBy,
    };
    // The tab of each view: the one whose view is shown wears SelectedTabColor, the others
    // TabColor.
    std::array<Handle<ui::Image>, 3> Tabs;
    gm::Color TabColor = gm::Color::White();
    gm::Color SelectedTabColor = gm::Color::White();
    View Shown() const { return _shown; }

    void Awake() override;
    void OnDestroy() override;
    // The world stays halted and the run over while the panel is up; the next run does not
    // get this run's weapon back.
    void OnEnable() override;
    void OnDisable() override;

    void SetSessionResult(float distance, int32_t kills, int32_t coins,
                          const EnemyKillTable& enemyKills) override;
    void ShowSessionResults();
    void ShowTopTen();
    void ShowDeathStats();

    // Unlocks the coin gun (and shows the announcement) when it is still locked and the saved
    // balance is at least `unlocksAt`. True when it unlocked now; the saved flag makes it once.
    bool UnlockCoinGunIfDue(int32_t unlocksAt);

    float Distance() const { return _distance; }
    int32_t Kills() const { return _kills; }
    int32_t Coins() const { return _coins; }

private:
    void ClearLines();
    void AddLine(std::string_view text, DamageSource::Type type);
    void Select(View view);

    float _distance = 0.0f;
    int32_t _kills = 0;
    int32_t _coins = 0;
    EnemyKillTable _enemyKills;
    std::string _line;
    View _shown = View::ThisRun;
};
} // namespace gm
