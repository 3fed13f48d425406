#include "platform/core/Engine.h"

#include "platform/Log.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/IActivationListener.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/files/Achievements.h"
#include "platform/files/WriteBehind.h"

#include <algorithm>
#include <deque>

namespace gm
{
namespace
{
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
        CollectSubtree(child->GetGameObject(), out);
}

// A list for one subtree walk, taken from lists kept between walks, so switching pooled
// objects on and off allocates nothing once warmed up. One list per nesting level: hooks run
// during a walk may switch other objects on or off. Main thread only, like every walk.
class SubtreeList
{
public:
    SubtreeList()
    {
        if (Lists().size() <= Depth())
            Lists().emplace_back();
        _list = &Lists()[Depth()++];
        _list->clear();
    }
    ~SubtreeList() { --Depth(); }
    SubtreeList(const SubtreeList&) = delete;
    SubtreeList& operator=(const SubtreeList&) = delete;

    std::vector<GameObject*>& Get() { return *_list; }

private:
    // A deque: taking a deeper list never moves the ones in use.
    static std::deque<std::vector<GameObject*>>& Lists()
    {
        static std::deque<std::vector<GameObject*>> lists;
        return lists;
    }
    static std::size_t& Depth()
    {
        static std::size_t depth = 0;
        return depth;
    }

    std::vector<GameObject*>* _list;
};
} // namespace

Engine::Engine(EngineConfig config)
    : _config(std::move(config)), _clock(_config.clock), _random(_config.seed), _scenes(*this)
{
    if (!_clock)
    {
        _ownClock = std::make_unique<LocalClock>();
        _clock = _ownClock.get();
    }
    _persistentScene = std::make_unique<Scene>(*this, "DontDestroyOnLoad", true);
    _activeScene = std::make_unique<Scene>(*this, "", false);
    _previousActive = s_active;
    s_active = this;
}

Engine::~Engine()
{
    // Hooks still see this engine as the active one while everything is torn down.
    Engine* outer = s_active;
    s_active = this;
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->_dead && !o->GetTransform().Parent())
            roots.push_back(o.get());
    for (GameObject* r : roots)
        if (!r->_dead)
            DestroyNow(*r);
    Compact();
    _activeScene.reset();
    _persistentScene.reset();
    // What the game's objects left to be written is on the disk before whoever made the engine
    // lets go of its data folder.
    WriteBehind::Shared().Flush();
    s_active = outer == this ? _previousActive : outer;
}

AchievementsStore& Engine::Achievements()
{
    if (!_achievements)
        _achievements = std::make_unique<AchievementsStore>(_config.paths.dataDir / "achievements.json");
    return *_achievements;
}

void Engine::DontDestroyOnLoad(GameObject& object)
{
    GameObject& root = object.GetTransform().Root().GetGameObject();
    SubtreeList list;
    std::vector<GameObject*>& subtree = list.Get();
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree)
    {
        if (o->_scene == _persistentScene.get())
            continue;
        for (auto& c : o->_components)
            if (c->_singleton)
                o->_scene->UnregisterSingleton(*c);
        o->_scene = _persistentScene.get();
    }
}

GameObject& Engine::NewObject(Scene& scene, std::string name, GameObject* parent)
{
    _objects.push_back(std::make_unique<GameObject>(*this, scene, std::move(name)));
    GameObject& object = *_objects.back();
    if (parent)
    {
        object._scene = parent->_scene;
        object.GetTransform().SetParent(&parent->GetTransform(), false);
    }
    if (_constructionDepth > 0)
        _pendingAwake.push_back(&object);
    return object;
}

GameObject& Engine::NewFromTemplate(Scene& scene, const Template& tmpl, const Vec3& position,
                                    const Quat& rotation, GameObject* parent)
{
    ++_constructionDepth;
    GameObject& root = NewObject(scene, tmpl.name, parent);
    root._template = &tmpl;
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    if (tmpl.build)
        tmpl.build(root);
    else
        log::Error("Template \"{}\" has no builder", tmpl.name);
    EndConstruction();
    return root;
}

Scene& Engine::ReplaceActiveScene(std::string name, const std::function<void(Scene&)>& build)
{
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->_dead && o->_scene == _activeScene.get() && !o->GetTransform().Parent())
            roots.push_back(o.get());
    for (GameObject* r : roots)
        if (!r->_dead)
            DestroyNow(*r);
    Compact();
    RunFlushHooks();
    _activeScene = std::make_unique<Scene>(*this, std::move(name), false);

    ++_constructionDepth;
    build(*_activeScene);
    EndConstruction();
    return *_activeScene;
}

void Engine::EndConstruction()
{
    if (--_constructionDepth > 0)
        return;
    // Everything made during the build (nested templates included) wakes now, in creation order.
    std::vector<GameObject*> made;
    made.swap(_pendingAwake);
    for (GameObject* o : made)
        if (!o->_dead)
            for (std::size_t i = 0; i < o->_components.size(); ++i)
                RefreshComponent(*o->_components[i]);
}

namespace
{
// The rest of the hook state bits are the component's kSkips* ones.
constexpr uint8_t kHookLive = 1;
constexpr uint8_t kHookStarted = 2;
} // namespace

void Engine::RegisterComponent(Component& component)
{
    component._slot = static_cast<uint32_t>(_components.size());
    _components.push_back(&component);
    _hookSlots.PushBack();
    SyncHookState(component);
}

void Engine::SyncHookState(Component& c)
{
    _hookSlots.Assign(
        c._slot, kHookLive | kHookStarted,
        static_cast<uint8_t>((c._live && !c._dead ? kHookLive : 0) | (c._started ? kHookStarted : 0)));
}

void Engine::SkipHook(Component& c, uint8_t hook, bool skip)
{
    if (c._slot < _components.size() && _components[c._slot] == &c)
        _hookSlots.Assign(c._slot, hook, skip ? hook : 0);
}

void Engine::Awaken(Component& component)
{
    if (_constructionDepth == 0)
        RefreshComponent(component);
}

void Engine::SetLive(Component& c, bool live)
{
    c._live = live;
    SyncHookState(c);
    if (live)
    {
        ++c._enableCount;
        c.OnEnable();
    }
    else
        c.OnDisable();
}

void Engine::RefreshComponent(Component& c)
{
    if (_constructionDepth > 0 || c._dead)
        return;
    GameObject& go = *c._owner;
    bool active = go.ActiveInHierarchy();
    if (active && !c._awoken)
    {
        c._awoken = true;
        c.EngineAwake();
        // Awake may have switched things off or marked itself for destruction.
        active = go.ActiveInHierarchy();
    }
    const bool live = active && c._enabled && c._awoken && !c._dead;
    if (live != c._live)
        SetLive(c, live);
    if (!active)
        _routines.StopAll(c);
}

void Engine::RefreshActivation(GameObject& root)
{
    if (_constructionDepth > 0)
        return;
    SubtreeList list;
    std::vector<GameObject*>& subtree = list.Get();
    CollectSubtree(root, subtree);
    // Each component's state is read before its hooks run, one after the other; asking for all
    // of them from memory first lets those reads overlap instead of waiting in turn.
    for (GameObject* o : subtree)
        for (const auto& c : o->_components)
            __builtin_prefetch(c.get());
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->_components.size(); ++i)
            RefreshComponent(*o->_components[i]);
}

void Engine::MarkDestroy(GameObject& object)
{
    if (object._destroyPending)
        return;
    SubtreeList list;
    std::vector<GameObject*>& subtree = list.Get();
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree)
    {
        o->_destroyPending = true;
        for (auto& c : o->_components)
            c->_destroyPending = true;
        o->ForgetComponentLookups();
    }
    _destroyPending = true;
}

void Engine::MarkDestroy(Component& component)
{
    component._destroyPending = true;
    if (component._owner)
        component._owner->ForgetComponentLookups();
    _destroyPending = true;
}

void Engine::FlushDestroyed()
{
    // Destruction hooks may destroy more; keep going until nothing is pending.
    while (_destroyPending)
    {
        _destroyPending = false;
        // Kept between frames: a frame that removes objects allocates nothing once warmed up.
        std::vector<GameObject*>& roots = _destroyRoots;
        std::vector<Component*>& loose = _destroyLoose;
        roots.clear();
        loose.clear();
        for (auto& o : _objects)
        {
            if (o->_dead)
                continue;
            if (o->_destroyPending)
            {
                Transform* p = o->GetTransform().Parent();
                if (!p || !p->GetGameObject()._destroyPending)
                    roots.push_back(o.get());
            }
            else
                for (auto& c : o->_components)
                    if (c->_destroyPending && !c->_dead)
                        loose.push_back(c.get());
        }
        for (GameObject* r : roots)
            if (!r->_dead)
                DestroyNow(*r);
        for (Component* c : loose)
            DestroyComponentNow(*c);
    }
    Compact();
}

void Engine::DestroyNow(GameObject& object)
{
    SubtreeList list;
    std::vector<GameObject*>& subtree = list.Get();
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree)
        o->_destroyPending = true;
    for (GameObject* o : subtree)
        for (auto& c : o->_components)
        {
            c->_destroyPending = true;
            o->ForgetComponentLookups();
            if (c->_live)
                SetLive(*c, false);
            _routines.StopAll(*c);
        }
    for (GameObject* o : subtree)
        for (auto& c : o->_components)
            if (c->_awoken && !c->_dead)
                c->OnDestroy();
    for (GameObject* o : subtree)
    {
        for (auto& c : o->_components)
        {
            // A routine started by a destroyed hook would outlive its component.
            _routines.StopAll(*c);
            if (c->_singleton)
                o->_scene->UnregisterSingleton(*c);
            c->_dead = true;
            SyncHookState(*c);
        }
        o->_dead = true;
        if (IActivationListener* listener = o->_activationListener)
        {
            o->_activationListener = nullptr;
            listener->OnObjectDestroyed(*o, o->_activationTag);
        }
    }
    object.GetTransform().Orphan();
    object.RefreshActiveInHierarchy();
    _needsCompact = true;
}

void Engine::DestroyComponentNow(Component& c)
{
    if (c._live)
        SetLive(c, false);
    _routines.StopAll(c);
    if (c._awoken)
        c.OnDestroy();
    _routines.StopAll(c);
    if (c._singleton)
        c._owner->_scene->UnregisterSingleton(c);
    c._dead = true;
    SyncHookState(c);
    c._owner->_hasDeadComponents = true;
    _needsCompact = true;
}

void Engine::Compact()
{
    if (!_needsCompact)
        return;
    _needsCompact = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (Component* c = _components[i]; !c->_dead)
        {
            c->_slot = static_cast<uint32_t>(kept);
            _components[kept] = c;
            if (kept != i)
                _hookSlots.Assign(kept, 0xff, _hookSlots.Get(i));
            ++kept;
        }
    _components.resize(kept);
    _hookSlots.Truncate(kept);
    for (auto& o : _objects)
        if (o->_hasDeadComponents && !o->_dead)
        {
            std::erase_if(o->_components, [](const auto& c) { return c->_dead; });
            o->_hasDeadComponents = false;
        }
    std::erase_if(_objects, [](const auto& o) { return o->_dead; });
}

// Components made during the pass wait for the next one. The next slot is looked up afresh
// after any call that changed a slot, so a hook that switches a later component on or off is
// seen as a slot by slot walk would see it.
//
// The components live all over the heap, and most of a pass's own time went to waiting for
// each one's virtual table. The next component is found before the current one is called, so
// it can be fetched from memory while the current hook runs.
template <uint8_t Skips, typename Hook> void Engine::ForEachLive(Hook hook)
{
    constexpr uint8_t kRuns = kHookLive | kHookStarted;
    const std::size_t count = _components.size();
    std::size_t i = _hookSlots.Next<kRuns, Skips>(0, count);
    while (i < count && i < _components.size())
    {
        const std::size_t next = _hookSlots.Next<kRuns, Skips>(i + 1, count);
        if (next < count)
            __builtin_prefetch(_components[next]);
        const uint64_t version = _hookSlots.Version();
        hook(*_components[i]);
        i = _hookSlots.Version() == version ? next : _hookSlots.Next<kRuns, Skips>(i + 1, count);
    }
}

void Engine::RunStarts()
{
    const std::size_t count = _components.size();
    for (std::size_t i = _hookSlots.Next<kHookLive, kHookStarted>(0, count);
         i < count && i < _components.size(); i = _hookSlots.Next<kHookLive, kHookStarted>(i + 1, count))
    {
        Component* c = _components[i];
        c->_started = true;
        SyncHookState(*c);
        c->Start();
    }
}

void Engine::Step(float unscaledDelta)
{
    Engine* outer = s_active;
    s_active = this;

    const bool held =
        std::any_of(_timeHolds.begin(), _timeHolds.end(), [](const auto& h) { return h.second(); });
    _time.BeginFrame(unscaledDelta, held);
    _input.BeginFrame(_time.FrameCount());
    // Service answers come before the frame's hooks, so none is ever delivered inside the call
    // that caused it.
    for (std::size_t i = 0; i < _frameStartHooks.size(); ++i)
        _frameStartHooks[i](_time.UnscaledDeltaTime());
    RunStarts();
    while (_time.NextFixedStep())
    {
        ForEachLive<Component::kSkipsFixedUpdate>([](Component& c) { c.FixedUpdate(); });
        for (Scene* scene : {_persistentScene.get(), _activeScene.get()})
            if (IScenePhysics* physics = scene->Physics())
            {
                physics->Step(Time::kFixedDeltaTime);
                physics->DispatchContacts();
            }
    }
    _time.EndFixedSteps();
    ForEachLive<Component::kSkipsUpdate>([](Component& c) { c.Update(); });
    _routines.ResumeDue(_time);
    ForEachLive<Component::kSkipsLateUpdate>([](Component& c) { c.LateUpdate(); });
    if (_render)
        _render();
    FlushDestroyed();
    _scenes.EndOfFrame();

    s_active = outer;
}

void Engine::Quit()
{
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count && i < _components.size(); ++i)
        if (Component* c = _components[i]; c->_live && !c->_dead)
            c->OnApplicationQuit();
    RunFlushHooks();
}

int Engine::AddFlushHook(std::function<void()> hook)
{
    _flushHooks.emplace_back(_nextFlushHook, std::move(hook));
    return _nextFlushHook++;
}

void Engine::RemoveFlushHook(int id)
{
    std::erase_if(_flushHooks, [id](const auto& entry) { return entry.first == id; });
}

int Engine::AddTimeHold(std::function<bool()> holds)
{
    _timeHolds.emplace_back(_nextTimeHold, std::move(holds));
    return _nextTimeHold++;
}

void Engine::RemoveTimeHold(int id)
{
    std::erase_if(_timeHolds, [id](const auto& entry) { return entry.first == id; });
}

void Engine::RunFlushHooks()
{
    for (std::size_t i = 0; i < _flushHooks.size(); ++i)
        _flushHooks[i].second();
    // The small files the game left to be written in the background are on the disk too.
    WriteBehind::Shared().Flush();
}
} // namespace gm
