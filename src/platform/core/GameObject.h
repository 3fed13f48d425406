#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeName.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace gm
{
class Component;
class Engine;
class IActivationListener;
class Scene;
class Time;
struct Template;

// A scene object: a name, tag, layer, active flag, transform and components.
// Made by Scene::CreateObject or Scene::Instantiate; destroyed (at the end of the frame)
// by Scene::Destroy. Copying is meaningless for an object with identity, so it is deleted.
class GameObject final : public Tracked
{
public:
    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    // Its own flag and every ancestor's on.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Switching off runs the disabled hooks of the whole subtree and ends its routines;
    // switching on runs created (first time) and enabled hooks.
    void SetActive(bool active);
    // One listener per object (a pool of the object's copies), or null. The listener must
    // remove itself before it goes.
    void SetActivationListener(IActivationListener* listener, uint32_t tag = 0)
    {
        _activationListener = listener;
        _activationTag = tag;
    }
    IActivationListener* ActivationListener() const { return _activationListener; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const { return _engine; }
    // The engine's time, kept at hand: components ask for it many times a frame.
    const Time& GetTime() const { return *_time; }
    Handle<GameObject> GetHandle() { return Handle<GameObject>(this); }
    // The template this object was instantiated from, if any ("a copy of this object").
    const Template* SourceTemplate() const { return _template; }
    bool IsDestroyPending() const { return _destroyPending; }

    // Adds a component. Its created and enabled hooks run now (after `configure`, if given)
    // unless the object is still being built by a template or scene builder.
    template <typename T, typename... Args> T& AddComponent(Args&&... args);
    template <typename T, typename Configure> T& AddConfigured(Configure&& configure);

    template <typename T> T* GetComponent() const;
    template <typename T> void GetComponents(std::vector<T*>& out) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // The components whose type answers world bounds (overrides GetWorldBounds), in component
    // order, none marked for destruction. Pooled objects measure themselves every frame, and
    // most of their components have no bounds to give.
    std::span<Component* const> BoundsProviders() const
    {
        return _boundsSpill.empty() ? std::span<Component* const>(_boundsInline.data(), _boundsCount)
                                    : std::span<Component* const>(_boundsSpill);
    }

    // A descendant by path ("Canvas/LeftRight"), or nullptr.
    GameObject* FindChild(std::string_view path) const;

    // Engine side.
    void OnParentChanged();

private:
    friend class Engine;
    friend class Scene;
    Component& Attach(std::unique_ptr<Component> component, bool providesBounds);
    void Awaken(Component& component);
    // Called whenever what GetComponent answers could change: a component added, or one of
    // this object's components marked for destruction (always after the mark, so the bounds
    // providers never keep one the engine is about to free).
    void ForgetComponentLookups();
    // Brings the kept ActiveInHierarchy answers of this object and its subtree up to date
    // after its own flag or its parent changed.
    void RefreshActiveInHierarchy();

    Engine& _engine;
    const Time* _time;
    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // Kept rather than found by walking up the parents: every component of a switched object
    // asks, and so do many hooks every frame. Whatever changes an object's own flag or its
    // parent brings it up to date for the subtree, before any hook can look.
    bool _activeInHierarchy = true;
    IActivationListener* _activationListener = nullptr;
    uint32_t _activationTag = 0;
    bool _destroyPending = false;
    bool _dead = false;
    bool _hasDeadComponents = false;
    const Template* _template = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    // The bounds providers: most objects have a few, kept inline so that making one allocates
    // nothing more; past that they all move to the spill list.
    std::array<Component*, 4> _boundsInline{};
    uint8_t _boundsCount = 0;
    std::vector<Component*> _boundsSpill;
    // The last few GetComponent answers, null ones included, by type slot: the same objects
    // ask for the same types every frame, and each miss is a dynamic_cast of every component.
    struct Lookup
    {
        std::size_t typeSlot = SIZE_MAX;
        void* found = nullptr;
    };
    mutable std::array<Lookup, 4> _lookups{};
    mutable uint8_t _nextLookup = 0;
};
} // namespace gm

#include "platform/core/Component.h"

namespace gm
{
namespace detail
{
// The component as a T, or null: what dynamic_cast answers. Whether a class is a T depends on
// the class alone, so the answer is remembered for the last few classes asked about; a
// dynamic_cast walks the class's bases on every call, and the frame asks the same few classes
// the same questions over and over (a pooled bullet's colliders each time it is switched on).
// Main thread only, like every lookup of components.
template <typename T> T* ComponentAs(Component* c)
{
    if constexpr (std::is_base_of_v<Component, T>)
    {
        struct Known
        {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        static std::array<Known, 8> known{};
        static uint8_t next = 0;
        const std::type_info* type = &typeid(*c);
        for (const Known& k : known)
            if (k.type == type)
                return k.is ? static_cast<T*>(c) : nullptr;
        T* t = dynamic_cast<T*>(c);
        known[next] = Known{type, t != nullptr};
        next = static_cast<uint8_t>((next + 1) % known.size());
        return t;
    }
    else
        return dynamic_cast<T*>(c);
}
} // namespace detail

// True when T or a base between it and Component gives GetWorldBounds its own body: only then
// can the component ever answer bounds.
template <typename T>
inline constexpr bool kProvidesBounds =
    !std::is_same_v<decltype(&T::GetWorldBounds), bool (Component::*)(Bounds&) const>;

template <typename T, typename... Args> T& GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), kProvidesBounds<T>);
    Awaken(ref);
    return ref;
}

template <typename T, typename Configure> T& GameObject::AddConfigured(Configure&& configure)
{
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>();
    T& ref = *component;
    Attach(std::move(component), kProvidesBounds<T>);
    configure(ref);
    Awaken(ref);
    return ref;
}

template <typename T> T* GameObject::GetComponent() const
{
    const std::size_t slot = TypeSlot<T>();
    for (const Lookup& lookup : _lookups)
        if (lookup.typeSlot == slot)
            return static_cast<T*>(lookup.found);
    T* found = nullptr;
    for (const auto& c : _components)
        if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->IsDestroyPending())
        {
            found = t;
            break;
        }
    _lookups[_nextLookup] = Lookup{slot, const_cast<std::remove_const_t<T>*>(found)};
    _nextLookup = static_cast<uint8_t>((_nextLookup + 1) % _lookups.size());
    return found;
}

template <typename T> void GameObject::GetComponents(std::vector<T*>& out) const
{
    for (const auto& c : _components)
        if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->IsDestroyPending())
            out.push_back(t);
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !ActiveInHierarchy())
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (Transform* child : _transform.Children())
        if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const
{
    if (!includeInactive && !ActiveInHierarchy())
        return;
    GetComponents<T>(out);
    for (Transform* child : _transform.Children())
        child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T> T* GameObject::GetComponentInParent() const
{
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (T* c = t->GetGameObject().GetComponent<T>())
            return c;
    return nullptr;
}
} // namespace gm
