#pragma once

#include <cstdint>
#include <vector>

namespace gm
{
// Generational slots: every engine object takes one while it lives. A handle remembers the
// slot and its generation, so a handle to a destroyed object reads empty instead of dangling.
class LifeRegistry
{
public:
    static uint32_t Acquire();
    static void Release(uint32_t slot);
    static bool Alive(uint32_t slot, uint32_t generation)
    {
        return slot < Generations().size() && Generations()[slot] == generation;
    }
    static uint32_t Generation(uint32_t slot) { return Generations()[slot]; }

private:
    // Read on every handle access: a plain (constant-initialised) static, so a read is inline
    // and needs no guard of a function-local static.
    static std::vector<uint32_t>& Generations() { return s_generations; }
    static inline std::vector<uint32_t> s_generations;
};

// Base of everything a handle can point at.
class Tracked
{
public:
    Tracked() : _lifeSlot(LifeRegistry::Acquire()), _lifeGeneration(LifeRegistry::Generation(_lifeSlot)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { LifeRegistry::Release(_lifeSlot); }

    uint32_t LifeSlot() const { return _lifeSlot; }
    uint32_t LifeGeneration() const { return _lifeGeneration; }
    // Every handle taken so far reads empty from now on, while the object lives on: a pooled
    // object whose use is over is, to those who held it, gone. Allocates nothing once the
    // registry has grown.
    void RetireHandles()
    {
        LifeRegistry::Release(_lifeSlot);
        _lifeSlot = LifeRegistry::Acquire();
        _lifeGeneration = LifeRegistry::Generation(_lifeSlot);
    }

private:
    uint32_t _lifeSlot;
    uint32_t _lifeGeneration;
};

// A weak reference to an engine object: `if (handle)` is "if it still exists".
template <typename T> class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    Handle(T& target) { Reset(&target); }
    template <typename U> Handle(const Handle<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr)
    {
        _target = target;
        if (target)
        {
            _slot = target->LifeSlot();
            _generation = target->LifeGeneration();
        }
    }

    T* Get() const { return _target && LifeRegistry::Alive(_slot, _generation) ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};
} // namespace gm
