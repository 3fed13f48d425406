#include "scenes/art/ParallaxScroller.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"

namespace gm::art
{
float ParallaxScroller::WorldSpeed()
{
    // Registered(), not Instance(): a scene without a run must not get one made for it.
    const LevelManager* level = LevelManager::Registered();
    if (!level || !GameManager::IsRunAdvancing())
        return 0.0f;
    return level->Speed;
}

void ParallaxScroller::Update()
{
    const float dx = WorldSpeed() * Factor * GetTime().DeltaTime();
    const Camera* cam = Camera::Main();
    const float left = cam ? cam->ViewBounds().Min().x : -TileWidth * 0.5f;
    const std::size_t tiles = GetTransform().ChildCount();
    for (Transform* child : GetTransform().Children())
    {
        Vec3 p = child->Position();
        p.x -= dx;
        // Tiles are drawn from their left edge; one wholly off the left goes to the back of the row.
        if (p.x + TileWidth < left)
            p.x += TileWidth * static_cast<float>(tiles);
        child->SetPosition(p);
    }
}
} // namespace gm::art
