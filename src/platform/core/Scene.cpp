/*
 * Passes creation and destruction on to the engine, which holds the objects of all scenes in one
 * list. Lookups here walk that list and keep only what belongs to this scene, while the singleton
 * table and the physics world are the scene's own.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/Template.h"

namespace gm
{
Scene::Scene(Engine& engine, std::string name, bool persistent)
    : _engine(engine), _name(std::move(name)), _persistent(persistent)
{
}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent)
{
    return _engine.NewObject(*this, std::move(name), parent);
}

GameObject& Scene::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                               GameObject* parent)
{
    return _engine.NewFromTemplate(*this, tmpl, position, rotation, parent);
}

GameObject& Scene::Instantiate(const Template& tmpl, GameObject* parent)
{
    // With no pose given, the copy gets a zero position and the template's turn about z alone.
    return _engine.NewFromTemplate(*this, tmpl, Vec3(0.0f), EulerDegrees(0, 0, tmpl.rotationZ), parent);
}

void Scene::Destroy(GameObject& object)
{
    _engine.MarkDestroy(object);
}
void Scene::Destroy(Component& component)
{
    _engine.MarkDestroy(component);
}

GameObject* Scene::Find(std::string_view name) const
{
    // An object marked for destruction can still be listed, so it is skipped; inactive ones do
    // match, unlike in FindWithTag.
    for (const auto& o : _engine.Objects())
        if (&o->GetScene() == this && !o->IsDestroyPending() && o->Name() == name)
            return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const
{
    for (const auto& o : _engine.Objects())
        if (&o->GetScene() == this && !o->IsDestroyPending() && o->CompareTag(tag) && o->ActiveInHierarchy())
            return o.get();
    return nullptr;
}

void Scene::RegisterSingleton(std::size_t typeSlot, Component& component)
{
    // Slot 5 on an empty table makes six entries, five of them null.
    if (typeSlot >= _singletons.size())
        _singletons.resize(typeSlot + 1, nullptr);
    _singletons[typeSlot] = &component;
}

void Scene::UnregisterSingleton(const Component& component)
{
    // The slot isn't passed in, so the whole table is searched by address.
    for (Component*& c : _singletons)
        if (c == &component)
            c = nullptr;
}

void Scene::SetPhysics(std::unique_ptr<IScenePhysics> physics)
{
    _physics = std::move(physics);
}
} // namespace gm
