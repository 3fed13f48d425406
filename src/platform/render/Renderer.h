#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/MaterialEffects.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/StepPose.h"

#include <cstdint>
#include <vector>

namespace gm
{
struct RenderContext;

// Base of everything drawn in the world (sprites, lines, particles, skeletons). The render
// pass draws the switched-on ones sorted by layer, order, depth and creation.
// Every renderer is listed from construction to destruction, so the pass finds them
// without scanning components; it skips those that are not active and enabled.
class Renderer : public Component
{
public:
    Renderer();
    ~Renderer() override;

    int SortingLayer = SortingLayers::kDefault;
    int SortingOrder = 0;
    // The material's fill colour: what "_FillPhase" blends toward unless "_FillColor" is set.
    Color FillColor = Color::White();

    // Copies the block's values in ("_FillPhase", "_FillColor", "_Hue"); an empty block clears them.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    MaterialEffects Effects() const { return _block.Effects(FillColor); }

    virtual void Render(const RenderContext& context) = 0;

    uint64_t Serial() const { return _serial; }
    // Where its object stood at the last game steps the window's render pass caught.
    StepPose& Pose() { return _pose; }
    const StepPose& Pose() const { return _pose; }
    // Every renderer alive, in no particular order.
    static const std::vector<Renderer*>& All();

private:
    MaterialPropertyBlock _block;
    StepPose _pose;
    uint64_t _serial;
    std::size_t _listIndex;
};
} // namespace gm
