#pragma once

#include "platform/Math.h"
#include "platform/core/TypeName.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
class Component;
class Engine;
class GameObject;
struct Template;

// What the engine asks of a scene's physics world (the Box2D layer provides it).
class IScenePhysics
{
public:
    virtual ~IScenePhysics() = default;
    // Pushes transforms into bodies, steps the world by `dt`, writes dynamic bodies back.
    virtual void Step(float dt) = 0;
    // Calls the contact and trigger hooks of what the step recorded.
    virtual void DispatchContacts() = 0;
};

// A loaded scene: a name, its objects (kept by the engine in creation order), its physics
// world and its registered singletons. The persistent scene holds what survives loads.
class Scene
{
public:
    Scene(Engine& engine, std::string name, bool persistent);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsPersistent() const { return _persistent; }
    Engine& GetEngine() const { return _engine; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of the template at the given pose, named after it. Its created and enabled hooks
    // have run when this returns (if the copy is active).
    GameObject& Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    // Deferred to the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // The first object with that name in this scene (active or not), or nullptr.
    GameObject* Find(std::string_view name) const;

    // Singletons by type slot (TypeSlot<T>()); null where none is registered.
    Component* RegisteredSingleton(std::size_t typeSlot) const
    {
        return typeSlot < _singletons.size() ? _singletons[typeSlot] : nullptr;
    }
    void RegisterSingleton(std::size_t typeSlot, Component& component);
    void UnregisterSingleton(const Component& component);

    // Interfaces other folders provide to this scene (the HUD, analytics): one pointer per
    // interface type. Whoever registers one removes it before it goes away.
    template <typename I> void RegisterInterface(I* implementation)
    {
        const std::size_t slot = TypeSlot<I>();
        if (slot >= _interfaces.size())
            _interfaces.resize(slot + 1, nullptr);
        _interfaces[slot] = implementation;
    }
    template <typename I> void UnregisterInterface(I* implementation)
    {
        const std::size_t slot = TypeSlot<I>();
        if (slot < _interfaces.size() && _interfaces[slot] == implementation)
            _interfaces[slot] = nullptr;
    }
    template <typename I> I* Interface() const
    {
        const std::size_t slot = TypeSlot<I>();
        return slot < _interfaces.size() ? static_cast<I*>(_interfaces[slot]) : nullptr;
    }

    // The first active object with that tag, or nullptr.
    GameObject* FindWithTag(std::string_view tag) const;

    IScenePhysics* Physics() const { return _physics.get(); }
    void SetPhysics(std::unique_ptr<IScenePhysics> physics);

private:
    Engine& _engine;
    std::string _name;
    bool _persistent;

    // Indexed by type slot: singletons and interfaces are asked for many times a frame.
    std::vector<Component*> _singletons;
    std::vector<void*> _interfaces;
    std::unique_ptr<IScenePhysics> _physics;
};
} // namespace gm
