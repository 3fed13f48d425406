#pragma once

#include "platform/Math.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace gm
{
class Collider2D;
class Engine;
class GameObject;
class Scene;
class Time;
class Transform;
struct Collision2D;

// Base of every component. The engine calls the hooks below at set moments; hooks of
// different objects run in creation order, so runs are reproducible.
//
// Frame order: input, start (once per component), for each due physics step (0.02 s):
// FixedUpdate, the physics step, then contact and trigger callbacks; Update; routines;
// LateUpdate; render; deferred destruction.
class Component : public Tracked
{
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const Time& GetTime() const;

    bool Enabled() const { return _enabled; }
    // Disabling runs OnDisable but keeps the routines running (only switching the object off ends them).
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _live; }
    bool IsDestroyPending() const { return _destroyPending; }
    // How many times it has become active and enabled (a pooled copy's count grows each reuse).
    uint32_t EnableCount() const { return _enableCount; }

    template <typename T> T* GetComponent() const;

    // Runs the routine at once up to its first wait. On a switched-off object nothing starts.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Hooks. Called by the engine; each does nothing by default.
    // When the object is made (or first switched on, if made switched off).
    virtual void Awake() {}
    // Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Once, before the first Update or FixedUpdate.
    virtual void Start() {}
    // Update, FixedUpdate and LateUpdate: see the private section below.
    // Each time it stops being active and enabled, including just before destruction.
    virtual void OnDisable() {}
    // When the object (or component) is destroyed, if it was ever created.
    virtual void OnDestroy() {}
    // When the application quits.
    virtual void OnApplicationQuit() {}

    // 2D contacts: see the private section below.
    // A particle of `emitter`'s particle system touched this object (or this object's particles touched
    // `other`).
    virtual void OnParticleCollision(GameObject& /*other*/) {}

    // Bounds providers (colliders, renderers) answer their world-space box.
    virtual bool GetWorldBounds(Bounds& /*out*/) const { return false; }

    // Adds to `target` a component with this one's settings, for copying an object that came
    // from no template (CopyOf). False, adding nothing, for a component that cannot be copied so.
    virtual bool CopyTo(GameObject& /*target*/) const { return false; }

protected:
    // What the engine calls instead of Awake; singleton bases register here first.
    virtual void EngineAwake() { Awake(); }

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;

    // The per-frame hooks, overridden by components that need them (an override may be
    // public). They run for every live component, so the engine stops calling one whose empty
    // version here has run. They are private so that no override can call them: a call to
    // a parent's Update that landed here would stop the caller's own Update for good.
    virtual void Update() { SkipHook(kSkipsUpdate); }
    virtual void FixedUpdate() { SkipHook(kSkipsFixedUpdate); }
    virtual void LateUpdate() { SkipHook(kSkipsLateUpdate); }

    friend class ContactTracker;

    // 2D contacts, dispatched after each physics step; the reference lives for the call only.
    // Overridden by components that want them (an override may be public). Every contact
    // goes to every live component of both objects, so the tracker stops calling one whose
    // empty version here has run; private for the same reason as the per-frame hooks.
    virtual void OnCollisionEnter2D(const Collision2D&) { _skippedContactHooks |= kSkipsCollisionEnter; }
    virtual void OnCollisionStay2D(const Collision2D&) { _skippedContactHooks |= kSkipsCollisionStay; }
    virtual void OnCollisionExit2D(const Collision2D&) { _skippedContactHooks |= kSkipsCollisionExit; }
    virtual void OnTriggerEnter2D(Collider2D&) { _skippedContactHooks |= kSkipsTriggerEnter; }
    virtual void OnTriggerStay2D(Collider2D&) { _skippedContactHooks |= kSkipsTriggerStay; }
    virtual void OnTriggerExit2D(Collider2D&) { _skippedContactHooks |= kSkipsTriggerExit; }

    // Bits of _skippedContactHooks: the contact hooks whose empty version has run.
    static constexpr uint8_t kSkipsCollisionEnter = 1;
    static constexpr uint8_t kSkipsCollisionStay = 2;
    static constexpr uint8_t kSkipsCollisionExit = 4;
    static constexpr uint8_t kSkipsTriggerEnter = 8;
    static constexpr uint8_t kSkipsTriggerStay = 16;
    static constexpr uint8_t kSkipsTriggerExit = 32;

    // Bits of the engine's per-component hook state (see Engine::ForEachLive).
    static constexpr uint8_t kSkipsFixedUpdate = 4;
    static constexpr uint8_t kSkipsUpdate = 8;
    static constexpr uint8_t kSkipsLateUpdate = 16;
    void SkipHook(uint8_t hook);

    GameObject* _owner = nullptr;
    // The owner's engine and time, which never change: kept beside the owner pointer because
    // the per-frame hooks ask for them all the time, and reading them through the owner meant
    // a trip to a part of the object the hook had no other business with.
    Engine* _engine = nullptr;
    const Time* _time = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _started = false;
    bool _destroyPending = false;
    bool _singleton = false;
    bool _dead = false;
    uint8_t _skippedContactHooks = 0;
    // Where the engine keeps this component's hook state.
    uint32_t _slot = 0;
    // Routines of this component the scheduler still runs, so switching off a component that
    // has none (most pooled objects) costs no search.
    mutable uint32_t _routineCount = 0;
    uint32_t _enableCount = 0;

protected:
    void MarkSingleton() { _singleton = true; }
    // For a component that knows its Update has nothing to do for now (a pooled object with no
    // lifetime): the engine stops calling it until it is wanted again. Its place in the pass
    // stays, so a component that wants it back runs where it always did.
    void SetUpdateWanted(bool wanted);
};
} // namespace gm

#include "platform/core/GameObject.h"

namespace gm
{
// Asked for many times a frame: inline.
inline Transform& Component::GetTransform() const
{
    return _owner->GetTransform();
}
inline Scene& Component::GetScene() const
{
    return _owner->GetScene();
}
inline Engine& Component::GetEngine() const
{
    return *_engine;
}
inline const Time& Component::GetTime() const
{
    return *_time;
}

template <typename T> T* Component::GetComponent() const
{
    return _owner->GetComponent<T>();
}
} // namespace gm
