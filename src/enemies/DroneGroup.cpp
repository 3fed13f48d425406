/*
 * Runs a reusable drone formation: Awake records it, OnEnable restores it, and Update switches it
 * off when Spent.
 */
#include "enemies/DroneGroup.h"

#include "enemies/SecurityDrone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace gm
{
void DroneGroup::Awake()
{
    std::vector<SecurityDrone*> found;
    GetGameObject().GetComponentsInChildren<SecurityDrone>(found, true);
    for (SecurityDrone* drone : found)
    {
        // Both lists grow together, so index i names one drone and its place. Places are local and
        // follow the group wherever it is moved.
        _drones.emplace_back(drone);
        _places.push_back(drone->GetTransform().LocalPosition());
    }
}

void DroneGroup::OnEnable()
{
    for (std::size_t i = 0; i < _drones.size(); ++i)
        if (SecurityDrone* drone = _drones[i].Get())
        {
            GameObject& object = drone->GetGameObject();
            // Off first, so a drone still out from the last release starts a fresh life.
            object.SetActive(false);
            drone->GetTransform().SetLocalPosition(_places[i]);
            object.SetActive(true);
        }
}

bool DroneGroup::Spent() const
{
    // A destroyed drone gives a null handle and counts as gone, like one switched off.
    for (const Handle<SecurityDrone>& h : _drones)
        if (const SecurityDrone* drone = h.Get(); drone && drone->GetGameObject().ActiveSelf())
            return false;
    return true;
}

void DroneGroup::Update()
{
    if (Spent())
        GetGameObject().SetActive(false);
}
} // namespace gm
