/*
 * Keeps builders by name and turns load requests into at most one scene change per EndOfFrame.
 * Direct and background loads both end up in the one pending name, so the latest request wins.
 */
#include "platform/core/SceneManager.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace gm
{
void SceneManager::Register(std::string name, Builder builder)
{
    for (auto& [n, b] : _builders)
        if (n == name)
        {
            b = std::move(builder);
            return;
        }
    _builders.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::Has(std::string_view name) const
{
    return Find(name) != nullptr;
}

const SceneManager::Builder* SceneManager::Find(std::string_view name) const
{
    // The result points into the vector, so a Register that adds a name can invalidate it.
    for (const auto& [n, b] : _builders)
        if (n == name)
            return &b;
    return nullptr;
}

bool SceneManager::LoadScene(std::string_view name)
{
    if (!Has(name))
    {
        log::Error("Scene \"{}\" does not exist", name);
        return false;
    }
    _pendingLoad = std::string(name);
    return true;
}

SceneLoad* SceneManager::LoadSceneAsync(std::string_view name)
{
    if (!Has(name))
    {
        log::Error("Scene \"{}\" does not exist", name);
        return nullptr;
    }
    auto load = std::make_unique<SceneLoad>();
    load->sceneName = std::string(name);
    // Each load is allocated on its own, so the returned pointer survives growth of the vector.
    _loads.push_back(std::move(load));
    return _loads.back().get();
}

bool SceneManager::EndOfFrame()
{
    for (auto& load : _loads)
    {
        // Without this, a finished load would request its scene again every frame.
        if (load->isDone)
            continue;
        // From 0 this gives 0.3, 0.6, 0.9, so the third call can activate; a load held back waits
        // at 0.9.
        load->progress = std::min(0.9f, load->progress + kLoadProgressPerFrame);
        if (load->progress >= 0.9f && load->allowSceneActivation)
        {
            load->progress = 1.0f;
            load->isDone = true;
            _pendingLoad = load->sceneName;
        }
    }
    if (_pendingLoad.empty())
        return false;
    // Emptied before building, so a load requested during the build stays pending for the next
    // call.
    std::string name = std::move(_pendingLoad);
    _pendingLoad.clear();
    BuildNow(name);
    return true;
}

Scene& SceneManager::BuildNow(std::string_view name)
{
    const Builder* builder = Find(name);
    static const Builder kEmpty = [](Scene&) {};
    if (!builder)
        log::Error("Scene \"{}\" does not exist; an empty scene is loaded", name);
    // A copy: a builder may register further scenes while it runs.
    const Builder build = builder ? *builder : kEmpty;
    return _engine.ReplaceActiveScene(std::string(name), build);
}
} // namespace gm
