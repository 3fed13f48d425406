#pragma once

#include "platform/core/Handle.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace gm
{
class ParticleSystem;

// Draws the live particles of the ParticleSystem on its object, each a square of its size
// and colour (a soft round dot unless a sprite is given), all in one batch. With
// StretchWithVelocity a particle becomes a streak along its motion (sparks, vomit spray).
class ParticleRenderer : public Renderer
{
public:
    gm::Sprite Sprite;
    bool StretchWithVelocity = false;
    // A flash (an explosion, the sparks of a hit): drawn fainter when the player reduces flashes.
    bool Flash = false;
    // Streak length per unit of speed, in seconds (a streak shows where it was that long ago).
    float VelocityScale = 0.05f;

    void Render(const RenderContext& context) override;
    bool GetWorldBounds(Bounds& out) const override;

    // The dot particles use without a sprite.
    static const Texture& DefaultDot();

private:
    ParticleSystem* System() const;

    Mesh _mesh;
};
} // namespace gm
