#pragma once

#include <string_view>

namespace gm
{
class Scene;

inline constexpr std::string_view kServicesSceneName = "ServicesScene";
// The services scene shortens the gap between adverts so an interstitial can be tried
// without waiting the game's 150 s.
inline constexpr float kServicesSceneAdIntervalSec = 10.0f;

// A panel to try the platform's services by hand: sign in and out, upload and download the
// save, a rewarded advert, an interstitial and a coin purchase, each through the installed
// service's own dialog, with what happened shown beside them.
void BuildServicesScene(Scene& scene);
} // namespace gm
