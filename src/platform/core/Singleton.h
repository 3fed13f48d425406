#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeName.h"

namespace gm
{
// Resolves a singleton: the registered instance; else one found among the loaded objects;
// else a new object in the active scene carrying a fresh component (constructor defaults).
// Null only when no engine exists.
template <typename T> T* ResolveSingleton(Scene* registry)
{
    Engine* engine = Engine::Active();
    if (!engine)
        return nullptr;
    Scene& scene = registry ? *registry : engine->ActiveScene();
    if (Component* c = scene.RegisteredSingleton(TypeSlot<T>()))
        return static_cast<T*>(c);
    if (T* found = engine->FindObjectOfType<T>())
        return found;
    GameObject& object = engine->ActiveScene().CreateObject(ReadableTypeName(typeid(T)));
    return &object.AddComponent<T>();
}

// A manager that lives with its scene and is made again when the scene is loaded again.
// Derived classes override Awake as usual; registration happens before it.
template <typename T> class SceneSingleton : public Component
{
public:
    static T* Instance() { return ResolveSingleton<T>(nullptr); }
    // The registered instance of the active scene, without looking further or making one.
    static T* Registered()
    {
        Engine* engine = Engine::Active();
        return engine ? static_cast<T*>(engine->ActiveScene().RegisteredSingleton(TypeSlot<T>())) : nullptr;
    }

protected:
    void EngineAwake() override
    {
        MarkSingleton();
        GetScene().RegisterSingleton(TypeSlot<T>(), *this);
        Awake();
    }
};

// A manager made by the first scene that holds it; it survives scene loads, and any later
// instance removes itself before its own Awake.
template <typename T> class PersistentSingleton : public Component
{
public:
    static T* Instance()
    {
        Engine* engine = Engine::Active();
        return engine ? ResolveSingleton<T>(&engine->PersistentScene()) : nullptr;
    }
    static T* Registered()
    {
        Engine* engine = Engine::Active();
        return engine ? static_cast<T*>(engine->PersistentScene().RegisteredSingleton(TypeSlot<T>()))
                      : nullptr;
    }
    // False for an instance that found another one alive and removed itself.
    bool IsTheInstance() const { return _isInstance; }

protected:
    void EngineAwake() override
    {
        Scene& persistent = GetEngine().PersistentScene();
        Component* existing = persistent.RegisteredSingleton(TypeSlot<T>());
        if (existing && existing != this)
        {
            GetScene().Destroy(GetGameObject());
            return;
        }
        _isInstance = true;
        MarkSingleton();
        GetEngine().DontDestroyOnLoad(GetGameObject());
        persistent.RegisterSingleton(TypeSlot<T>(), *this);
        Awake();
    }

private:
    bool _isInstance = false;
};
} // namespace gm
