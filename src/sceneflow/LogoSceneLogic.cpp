/*
 * Holds the menu scene behind the logo until the wait is over or a permitted skip comes. Start
 * begins the load and reads from a settings file whether skipping is allowed; Update checks the
 * time and input each frame; LetIn releases the scene once and records the first showing.
 */
#include "sceneflow/LogoSceneLogic.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/SettingsFile.h"
#include "platform/input/Input.h"
#include "platform/services/IGameServices.h"
#include "platform/services/PlatformServices.h"
#include "services/AnalyticsManager.h"

#include <nlohmann/json.hpp>

namespace gm
{
void LogoSceneLogic::Start()
{
    _startTime = GetTime().Now();
    _loadStatus = GetEngine().Scenes().LoadSceneAsync(MenuSceneName);
    // Without this hold the menu would replace the logo as soon as it had loaded.
    if (_loadStatus)
        _loadStatus->allowSceneActivation = false;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnLaunch();
    IGameServices& services = GetEngine().Services().GameServices();
    if (!services.IsActivated())
        services.Activate();
    services.Authenticate(true, [](SignInStatus) {});

    nlohmann::json seen;
    const SettingsFile file(GetEngine().GetPaths().dataDir, kSettingsFolder, kSettingsFileName);
    // A file that can't be read, or holds no object, means the full wait. The is_object test must
    // stay before value(), which throws on JSON that is not an object.
    _canSkip = file.Read(seen) == SettingsFile::ReadResult::Read && seen.is_object() &&
               seen.value("seen", false) == true;
}

bool LogoSceneLogic::TappedThisFrame() const
{
    const Input& input = GetEngine().GetInput();
    if (input.GetMouseButtonDown(0) || input.GetButtonDown("MainAction") || input.GetButtonDown("Left") ||
        input.GetButtonDown("Pause"))
        return true;
    for (const Touch& touch : input.Touches())
        if (touch.phase == TouchPhase::Began)
            return true;
    return false;
}

void LogoSceneLogic::Update()
{
    if (_letIn || !_loadStatus)
        return;
    // The wait alone is enough: if the load is still short of 0.9 by then, activation is allowed
    // ahead and the menu enters when it is done.
    const bool waited = GetTime().Now() - _startTime > MinimumWaitSeconds;
    const bool loaded = _loadStatus->progress >= 0.9f;
    if (GameObject* hint = SkipHint.Get(); hint && _canSkip && loaded && !hint->ActiveSelf())
        hint->SetActive(true);
    const bool skipped = _canSkip && loaded && TappedThisFrame();
    if (waited || skipped)
        LetIn();
}

void LogoSceneLogic::LetIn()
{
    _letIn = true;
    _loadStatus->allowSceneActivation = true;
    // When _canSkip is set the file already says seen, so there is nothing to write.
    if (!_canSkip)
    {
        const SettingsFile file(GetEngine().GetPaths().dataDir, kSettingsFolder, kSettingsFileName);
        file.WriteLater(nlohmann::json{{"seen", true}});
    }
}
} // namespace gm
