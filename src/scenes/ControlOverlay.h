#pragma once

namespace gm
{
class GameObject;
class Scene;

// The game scene's touch controls: two invisible zones, the left half of the screen
// pressing "Left" (the lift) and the right half "Right" (the start and end of an aiming drag).
// Returns the overlay's root ("Canvas", holding "LeftRight").
GameObject& AddControlOverlay(Scene& scene);
} // namespace gm
