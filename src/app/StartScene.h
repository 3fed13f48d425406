#pragma once

#include <string>
#include <string_view>

namespace gm::app
{
// The names --scene takes, for its help and check.
inline constexpr const char* kSceneChoices[] = {"logo", "MainMenu", "GameScene", "game", "services"};

// The scene a start with `--scene <choice>` opens: the logo where a player starts, the menu or
// the game scene directly for development and tests, or the services panel.
std::string_view StartSceneName(std::string_view choice);

// The game's own data that must be sound before anything starts (the store catalogue, the coin
// packs). False with every fault in `why`.
bool CheckGameData(std::string& why);
} // namespace gm::app
