#pragma once

namespace gm
{
// Base of what a subsystem above the engine's root keeps per engine (the services, the
// resource registry): the engine holds it without knowing its type and destroys it after
// the objects of every scene. See Engine::FindExtension / AddExtension.
class EngineExtension
{
public:
    EngineExtension() = default;
    EngineExtension(const EngineExtension&) = delete;
    EngineExtension& operator=(const EngineExtension&) = delete;
    virtual ~EngineExtension() = default;
};
} // namespace gm
