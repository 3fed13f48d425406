#pragma once

namespace gm
{
class GUIManager;
class Scene;

// Builds the game scene's HUD: the object "HUD" carrying the GUIManager, its canvas with the
// distance, coins, timer, gauges, hearts, designation, countdown and pause button, the pause,
// revive and game-over layers, the fader, and (under "HUD/Canvas") the touch controls.
GUIManager& AddHud(Scene& scene);
} // namespace gm
