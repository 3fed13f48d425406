#pragma once

namespace gm
{
class GameObject;
class InGameResultPanel;
struct Template;
namespace ui
{
class Text;
}

// The option view shared by the boost panel and the revive screen: a card with an icon, the
// name, a price tag or a count, the advert mark, a tier-3 badge and the coin-gun label.
const Template& BoostOptionTemplate();
// One line of the result lists, with one icon per enemy kind and killer.
const Template& ResultLineTemplate();
// Stands in an option's place, saying in one line why the option is missing.
const Template& OptionNoticeTemplate();

// The full-screen layers around a run, made switched off under `canvas` for the HUD to show:
// the boost panel, the revive screen and the game-over layer holding the result panel (with
// its tabs, retry and home buttons and the coin-gun announcement).
struct RunEndLayers
{
    GameObject* boostPanel = nullptr;
    GameObject* reviveScreen = nullptr;
    GameObject* gameOverScreen = nullptr;
    InGameResultPanel* resultPanel = nullptr;
    ui::Text* playerNameResults = nullptr;
};
RunEndLayers AddRunEndLayers(GameObject& canvas);

// The statistics of the menu's statistics window: lifetime kills and per-run bests of the four
// enemy kinds in two columns, read from the save whenever the window opens. Made under
// `parent` (a 1300 × 420 block centred at `position`) and returned.
GameObject& AddStatsScreen(GameObject& parent, float y);
} // namespace gm
