/*
 * Builds the best-distance watch with a hidden flag as its child, then hands the flag to the watch
 * as its marker.
 */
#include "scenes/BestMarker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "runend/BestRunWatch.h"
#include "scenes/Tuning.h"
#include "scenes/art/PropArt.h"

namespace gm
{
void AddBestMarker(Scene& scene)
{
    GameObject& root = scene.CreateObject("BestRunWatch");
    // The flag is the watch's child: hiding it must not stop the watch.
    GameObject& flag = scene.CreateObject("BestFlag", &root);
    flag.SetLayer(Layers::kIgnoreRaycast);
    // Only the height is settled here: the flag waits at x 0 on the ground, switched off, until it
    // is shown.
    flag.GetTransform().SetPosition({0.0f, tuning::kGroundY, 0.0f});
    flag.AddConfigured<SpriteRenderer>(
        [](SpriteRenderer& r)
        {
            r.Sprite = art::BestFlagSprite();
            r.SortingLayer = SortingLayers::kMidground;
            r.SortingOrder = 4;
        });
    flag.SetActive(false);
    root.AddComponent<BestRunWatch>().Marker = flag;
}
} // namespace gm
