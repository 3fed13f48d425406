#pragma once

#include <string_view>

namespace gm
{
class Scene;

inline constexpr std::string_view kLogoSceneName = "LogoScene";
inline constexpr std::string_view kMainMenuSceneName = "MainMenu";

// The logo the app starts on: it loads the main menu behind it.
void BuildLogoScene(Scene& scene);
// The main menu: play (intro movie, dispatch message, game scene), store, coin packs, daily
// rewards, statistics, settings, sign-in and cloud saves, and the version.
void BuildMainMenuScene(Scene& scene);
} // namespace gm
