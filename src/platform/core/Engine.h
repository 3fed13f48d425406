#pragma once

#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/core/EngineExtension.h"
#include "platform/core/EventBus.h"
#include "platform/core/HookSlots.h"
#include "platform/core/NoticeBoard.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/files/Paths.h"
#include "platform/input/Input.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
class AchievementsStore;
class PlatformServices;
class Resources;
class Component;
class GameObject;
class Scene;

struct EngineConfig
{
    uint64_t seed = 1;
    Paths paths = Paths::Default();
    // Not owned; a LocalClock of the engine's own when null.
    IClock* clock = nullptr;
};

// The engine: owns the objects of every loaded scene in creation order, runs the frame,
// and holds the time, input, event bus, routines, random source and services.
// The most recently made engine that still lives is the one singleton accessors reach.
class Engine
{
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: every singleton accessor starts here, and the game asks for its managers many
    // times a frame.
    static Engine* Active() { return s_active; }

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Input& GetInput() { return _input; }
    EventBus& Events() { return _events; }
    // Lines for the player on top of the frame; the render pass shows them, headless drops them.
    NoticeBoard& Notices() { return _notices; }
    Random& GetRandom() { return _random; }
    RoutineScheduler& Routines() { return _routines; }
    SceneManager& Scenes() { return _scenes; }
    // Templates and sprites by resource path, registered by the game (defined with the
    // registry, platform/resources).
    Resources& GetResources();
    const Resources& GetResources() const;
    const Paths& GetPaths() const { return _config.paths; }
    IClock& Clock() { return *_clock; }
    AchievementsStore& Achievements();
    // Analytics, adverts, purchases and game services; pumped at the start of every frame
    // (defined with the services, platform/services).
    PlatformServices& Services();

    // What a subsystem above the root keeps per engine, one of each type, made on first use
    // by its accessor; destroyed with the engine, after the objects.
    template <typename T> T* FindExtension() const;
    template <typename T> T& AddExtension(std::unique_ptr<T> extension);
    // Runs at the start of every frame, after input and before any hook of the frame, with the
    // frame's real (unscaled) seconds; in the order added.
    void AddFrameStartHook(std::function<void(float)> hook) { _frameStartHooks.push_back(std::move(hook)); }
    // A question asked at the start of every frame, before its clocks move: while any says
    // yes, the frame's scaled time stands still (as at time scale 0, which stays as it was).
    // Returns the id that removes it.
    int AddTimeHold(std::function<bool()> holds);
    void RemoveTimeHold(int id);

    Scene& ActiveScene() { return *_activeScene; }
    Scene& PersistentScene() { return *_persistentScene; }
    // Moves a root object (and its subtree) into the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

    // One frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    // Called at the render point of every frame.
    void SetRenderCallback(std::function<void()> render) { _render = std::move(render); }
    // Runs the quit hooks of every component (the game raises "Save" from one), then the flush hooks.
    void Quit();
    // The game asks to end (the menu's QUIT): the main loop stops after this frame and quits as
    // it does for a closed window.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // Waits for work a system does in the background (a save being written): run when the game
    // quits and when the active scene is replaced, after the old scene is gone. Returns the id
    // that removes the hook.
    int AddFlushHook(std::function<void()> hook);
    void RemoveFlushHook(int id);
    // Waits for that background work now (tests do, before they remove the data folder).
    void RunFlushHooks();
    // The frame rate the game asked for (0: as fast as the display allows).
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    bool VSync() const { return _vsync; }
    void SetVSync(bool on) { _vsync = on; }
    // Whether the game wants the display kept from sleeping (the screen saver held off); the
    // window applies it, a headless run has no display to keep.
    bool KeepScreenAwake() const { return _keepScreenAwake; }
    void SetKeepScreenAwake(bool on) { _keepScreenAwake = on; }

    // The first live object holding a T (active ones only unless asked), in creation order.
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
    std::size_t ObjectCount() const { return _objects.size(); }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    const std::vector<Component*>& AllComponents() const { return _components; }

    // Object side (GameObject, Scene).
    GameObject& NewObject(Scene& scene, std::string name, GameObject* parent);
    GameObject& NewFromTemplate(Scene& scene, const struct Template& tmpl, const Vec3& position,
                                const Quat& rotation, GameObject* parent);
    void RegisterComponent(Component& component);
    void Awaken(Component& component);
    void RefreshActivation(GameObject& root);
    void RefreshComponent(Component& component);
    void MarkDestroy(GameObject& object);
    void MarkDestroy(Component& component);
    // The component's empty per-frame hook ran, or it has nothing to do there for now: it is
    // not called again until it is skipped no more (`skip` false).
    void SkipHook(Component& component, uint8_t hook, bool skip = true);
    bool IsConstructing() const { return _constructionDepth > 0; }

    // Scene side.
    Scene& ReplaceActiveScene(std::string name, const std::function<void(Scene&)>& build);

private:
    void RunStarts();
    void EndConstruction();
    template <uint8_t Skips, typename Hook> void ForEachLive(Hook hook);
    void SyncHookState(Component& component);
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();
    void SetLive(Component& component, bool live);

    static inline Engine* s_active = nullptr;
    EngineConfig _config;
    std::unique_ptr<IClock> _ownClock;
    IClock* _clock;
    Time _time;
    Input _input;
    EventBus _events;
    NoticeBoard _notices;
    Random _random;
    RoutineScheduler _routines;
    SceneManager _scenes;
    std::unique_ptr<AchievementsStore> _achievements;
    template <typename T> static const void* ExtensionKey()
    {
        static const char key = 0;
        return &key;
    }
    std::vector<std::pair<const void*, std::unique_ptr<EngineExtension>>> _extensions;
    std::vector<std::function<void(float)>> _frameStartHooks;

    std::vector<std::unique_ptr<GameObject>> _objects; // creation order
    std::vector<Component*> _components;               // creation order
    // One slot a component, in the same order: live, started and the hooks it skips. The
    // frame's passes read these instead of every component's own flags, most of which
    // (pooled copies switched off, hooks left empty) would be visited for nothing.
    HookSlots _hookSlots;
    std::unique_ptr<Scene> _persistentScene;
    std::unique_ptr<Scene> _activeScene;
    std::function<void()> _render;
    int _constructionDepth = 0;
    std::vector<GameObject*> _pendingAwake;
    std::vector<GameObject*> _destroyRoots;
    std::vector<Component*> _destroyLoose;
    bool _destroyPending = false;
    bool _quitRequested = false;
    bool _needsCompact = false;
    int _targetFrameRate = 0;
    bool _vsync = true;
    bool _keepScreenAwake = false;
    Engine* _previousActive = nullptr;
    std::vector<std::pair<int, std::function<void()>>> _flushHooks;
    int _nextFlushHook = 1;
    std::vector<std::pair<int, std::function<bool()>>> _timeHolds;
    int _nextTimeHold = 1;
};
} // namespace gm

#include "platform/core/GameObject.h"

namespace gm
{
template <typename T> T* Engine::FindExtension() const
{
    for (const auto& [key, extension] : _extensions)
        if (key == ExtensionKey<T>())
            return static_cast<T*>(extension.get());
    return nullptr;
}

template <typename T> T& Engine::AddExtension(std::unique_ptr<T> extension)
{
    T& added = *extension;
    _extensions.emplace_back(ExtensionKey<T>(), std::move(extension));
    return added;
}

template <typename T> T* Engine::FindObjectOfType(bool includeInactive) const
{
    for (Component* c : _components)
    {
        if (!c || c->IsDestroyPending())
            continue;
        if (auto* t = detail::ComponentAs<T>(c))
            if (includeInactive || c->GetGameObject().ActiveInHierarchy())
                return t;
    }
    return nullptr;
}
} // namespace gm
