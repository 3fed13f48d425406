#pragma once

namespace gm
{
class Scene;

// The run's best-distance watch and the flag it stands in the street at the best distance.
void AddBestMarker(Scene& scene);
} // namespace gm
