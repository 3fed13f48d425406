#pragma once

namespace gm
{
class Scene;

// The managers that live for the whole app (save, sound, analytics, adverts, store catalogue,
// coin packs, localisation, the run's designation) and the scene's volume loader and music.
// Every scene the app may start in adds them; the persistent ones made by an earlier scene
// stay, and the copies remove themselves.
void AddAppManagers(Scene& scene);
} // namespace gm
