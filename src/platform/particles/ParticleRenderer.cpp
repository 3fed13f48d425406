/*
 * Builds one mesh of quads from the particles of the ParticleSystem on the same object and hands
 * it to the renderer in a single draw. Render converts positions and sizes to pixels through the
 * RenderContext, while GetWorldBounds measures the same particles in world units. Both read the
 * system's current list and stop early when there is no system or no particle.
 */
#include "platform/particles/ParticleRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/files/PlayerSettings.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/IRenderer.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"

#include <cmath>

namespace gm
{
const Texture& ParticleRenderer::DefaultDot()
{
    static const Texture& dot = []() -> const Texture&
    {
        Image img(32, 32, 0);
        // A soft disc: solid in the middle, fading over its outer third.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const float d = glm::length(Vec2(static_cast<float>(x) + 0.5f - 16.0f,
                                                 static_cast<float>(y) + 0.5f - 16.0f)) /
                                16.0f;
                // Here d is the distance from the centre in radii, taken at the pixel's middle.
                // Alpha is 1 up to d = 2/3, 0.5 at 5/6, and 0 from the rim outward.
                const float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
                img.At(x, y) = Color(1, 1, 1, a).ToRgba8();
            }
        return Textures::Add("__particle-dot", std::move(img));
    }();
    return dot;
}

ParticleSystem* ParticleRenderer::System() const
{
    return GetComponent<ParticleSystem>();
}

void ParticleRenderer::Render(const RenderContext& ctx)
{
    const ParticleSystem* system = System();
    if (!system || system->ParticleCount() == 0)
        return;
    const Texture* texture = Sprite.texture ? Sprite.texture : &DefaultDot();
    const Vec2 uv0 = Sprite.texture ? Sprite.uvMin : Vec2(0.0f),
               uv1 = Sprite.texture ? Sprite.uvMax : Vec2(1.0f);
    _mesh.Clear();
    const float fade = Flash ? PlayerSettings::Current().FlashScale() : 1.0f;
    // Particles simulated in the system's space are carried along with its object.
    const bool local = system->Main.Space == ParticleSystem::SimulationSpace::Local;
    for (const Particle& p : system->Particles())
    {
        Color colour = p.Colour;
        colour.a *= fade;
        const Vec3 at = ctx.DrawnParticle(p.Position, p.Velocity);
        const Vec2 c = ctx.WorldToPixel(local ? ctx.Drawn(at) : at);
        const float half = p.Size * 0.5f * ctx.pixelsPerUnit;
        if (half <= 0.0f || p.Colour.a <= 0.0f)
            continue;
        // Half-extents of the quad, in pixels; the corners are the centre plus or minus both.
        Vec2 along(half, 0.0f), across(0.0f, half);
        if (StretchWithVelocity)
        {
            const Vec2 v(p.Velocity.x, p.Velocity.y);
            const float speed = glm::length(v);
            // Near rest there is no direction to divide out, so the particle stays an upright
            // square.
            if (speed > 1e-4f)
            {
                const Vec2 dir = v / speed;
                // The streak's length is shared between both ends: speed 4, scale 0.05 and 100
                // pixels per unit add 10 pixels to each.
                along = dir * (half + speed * VelocityScale * ctx.pixelsPerUnit * 0.5f);
                across = Vec2(-dir.y, dir.x) * half;
            }
        }
        _mesh.AddQuad(
            {c - along - across, {uv0.x, uv1.y}, colour}, {c + along - across, {uv1.x, uv1.y}, colour},
            {c + along + across, {uv1.x, uv0.y}, colour}, {c - along + across, {uv0.x, uv0.y}, colour});
    }
    ctx.renderer.DrawTriangles(texture, _mesh.vertices, _mesh.indices, Effects());
}

bool ParticleRenderer::GetWorldBounds(Bounds& out) const
{
    const ParticleSystem* system = System();
    if (!system || system->ParticleCount() == 0)
        return false;
    // Starts inside out, so the first particle sets both corners; the early return ensures there
    // is one.
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Particle& p : system->Particles())
    {
        // Adds the whole streak length on every side, where Render adds half at each end.
        const Vec3 r(p.Size * 0.5f + (StretchWithVelocity ? glm::length(p.Velocity) * VelocityScale : 0.0f));
        lo = glm::min(lo, p.Position - r);
        hi = glm::max(hi, p.Position + r);
    }
    out = Bounds::FromMinMax(lo, hi);
    return true;
}
} // namespace gm
