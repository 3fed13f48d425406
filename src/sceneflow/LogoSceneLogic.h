#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace gm
{
struct SceneLoad;

// The first scene: it sends the launch event, signs in to the game services silently, loads
// the main menu in the background and lets it in after MinimumWaitSeconds. A player who has
// seen the logo through once before may cut it short with a tap or a key once the menu has
// loaded; the first start always shows it for the full wait.
class LogoSceneLogic : public Component
{
public:
    static constexpr const char* kSettingsFolder = "settings";
    static constexpr const char* kSettingsFileName = "logo.settings";

    float MinimumWaitSeconds = 10.0f;
    std::string MenuSceneName = "MainMenu";
    // Shown once the player may cut the logo short (optional).
    Handle<GameObject> SkipHint;

    void Start() override;
    void Update() override;

    bool CanSkip() const { return _canSkip; }
    const SceneLoad* Load() const { return _loadStatus; }

private:
    bool TappedThisFrame() const;
    void LetIn();

    float _startTime = 0.0f;
    SceneLoad* _loadStatus = nullptr;
    bool _canSkip = false;
    bool _letIn = false;
};
} // namespace gm
