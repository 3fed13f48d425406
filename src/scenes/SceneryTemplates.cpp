/*
 * Builds the three street props from one shared recipe: a sprite on the midground layer plus the
 * scrolling parts that carry it past. Each accessor keeps its template in a function-local static,
 * so it is made on the first call and later calls return the same object.
 */
#include "scenes/SceneryTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/LevelTuning.h"
#include "scenes/ScrollingBody.h"
#include "scenes/art/PropArt.h"

namespace gm
{
namespace
{
void BuildProp(GameObject& root, const Sprite& sprite)
{
    root.SetLayer(Layers::kIgnoreRaycast);
    root.AddConfigured<SpriteRenderer>(
        [&](SpriteRenderer& r)
        {
            r.Sprite = sprite;
            r.SortingLayer = SortingLayers::kMidground;
            r.SortingOrder = 5;
        });
    // No collider or rigid body is added in this recipe; a prop is only a picture that moves at
    // speed 10.
    AddScrolling(root, 10.0f, tuning::level::kPropRecycleMargin);
}
} // namespace

const Template& StreetLampTemplate()
{
    static const Template t{"StreetLamp", [](GameObject& root) { BuildProp(root, art::StreetLampSprite()); }};
    return t;
}

const Template& CarWreckTemplate()
{
    static const Template t{"CarWreck", [](GameObject& root) { BuildProp(root, art::CarWreckSprite()); }};
    return t;
}

const Template& TrashBinTemplate()
{
    static const Template t{"TrashBin", [](GameObject& root) { BuildProp(root, art::TrashBinSprite()); }};
    return t;
}
} // namespace gm
