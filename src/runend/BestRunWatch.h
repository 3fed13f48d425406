#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"

namespace gm
{
// Marks the player's best distance for this run: the best of the top ten as it stood when the
// run began (the run itself is booked only at its end). A marker stands in the world where
// that distance lies and scrolls toward the robot with the street; as the robot passes it the
// HUD says "New best!", and the result panel asks it whether the run beat the best. A first
// run, with an empty top ten, has no best to beat.
class BestRunWatch : public SceneSingleton<BestRunWatch>
{
public:
    // The marker's object; it is shown only while it is ahead of the robot (or just behind).
    Handle<GameObject> Marker;
    // World units the street scrolls per metre run: the runner adds speed / 5 metres a second
    // while the street moves speed units a second.
    float UnitsPerMetre = 5.0f;
    // How far behind the robot the marker stays in sight, in world units.
    float ShownBehind = 30.0f;

    void Start() override;
    void Update() override;

    bool HasBest() const { return _hasBest; }
    float Best() const { return _best; }
    // A run of `distance` metres beats the best the run started with.
    bool IsNewBest(float distance) const { return _hasBest && distance > _best; }
    bool Passed() const { return _passed; }

private:
    void PlaceMarker(float distance);

    bool _hasBest = false;
    float _best = 0.0f;
    bool _passed = false;
};
} // namespace gm
