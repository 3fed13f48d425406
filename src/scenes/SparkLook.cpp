/*
 * Gives an object a particle renderer with the shared spark sprite, so the effects that call it
 * stay alike and change together.
 */
#include "scenes/SparkLook.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleRenderer.h"
#include "platform/render/SortingLayers.h"
#include "scenes/art/EnemyArt.h"

namespace gm
{
void AddSparkLook(GameObject& object)
{
    object.AddConfigured<ParticleRenderer>(
        [](ParticleRenderer& r)
        {
            r.Sprite = art::SparkSprite();
            r.SortingLayer = SortingLayers::kEffects;
        });
}
} // namespace gm
