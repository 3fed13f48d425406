#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
class Engine;
class Scene;

// A background scene load. Progress runs from 0 to 0.9 while "loading"; the scene is let in
// (built and made active) once progress is 0.9 and `allowSceneActivation` is true.
struct SceneLoad
{
    std::string sceneName;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Named scenes made by registered builders. Loading replaces the active scene at the end of
// the frame; objects moved to the persistent scene survive.
class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;
    // Progress gained per frame by a background load.
    static constexpr float kLoadProgressPerFrame = 0.3f;

    explicit SceneManager(Engine& engine) : _engine(engine) {}

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    // Replaces the active scene at the end of this frame. False (and a log line) for an unknown name.
    bool LoadScene(std::string_view name);
    // Starts a background load; nullptr (and a log line) for an unknown name. The load object
    // stays valid until the engine is destroyed.
    SceneLoad* LoadSceneAsync(std::string_view name);

    // Engine side: advances background loads and performs a due load. Returns true if the
    // active scene changed.
    bool EndOfFrame();
    // Engine side: builds the scene right now (first scene, tests).
    Scene& BuildNow(std::string_view name);

private:
    const Builder* Find(std::string_view name) const;

    Engine& _engine;
    std::vector<std::pair<std::string, Builder>> _builders;
    std::string _pendingLoad;
    std::vector<std::unique_ptr<SceneLoad>> _loads;
};
} // namespace gm
