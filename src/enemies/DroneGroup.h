#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace gm
{
class SecurityDrone;

// A formation of security drones that the mini boss releases. Switched on, it puts each of its
// drones back at its place in the formation and switches it on; once every drone is gone
// (shot, blown up or recycled) it switches itself off, so the boss can release it again
// instead of making a new group each time.
class DroneGroup : public Component
{
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Whether the group is free to be released again.
    bool Spent() const;
    const std::vector<Handle<SecurityDrone>>& Drones() const { return _drones; }

private:
    std::vector<Handle<SecurityDrone>> _drones;
    std::vector<Vec3> _places;
};
} // namespace gm
