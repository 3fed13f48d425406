#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace gm
{
class Spawner;

// Keeps every spawner on its scene object off until the run has covered a distance or a
// time has passed, then switches them on, once.
class SpawnerAutoEnabler : public Component
{
public:
    enum class Type
    {
        Distance = 0,
        TimeSeconds = 1,
    };

    Type DelayType = Type::Distance;
    // Metres or seconds.
    float DelayAmount = 0.0f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    Routine EnableAfterSeconds(float sec);
    bool HasEnabled() const { return _enabled; }

private:
    void SetSpawnersEnabled(bool enabled);

    std::vector<Spawner*> _spawners;
    bool _enabled = false;
};
} // namespace gm
