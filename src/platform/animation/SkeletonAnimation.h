#pragma once

#include "platform/animation/AnimationState.h"
#include "platform/animation/Skeleton.h"
#include "platform/render/Renderer.h"

#include <optional>
#include <string>
#include <string_view>

namespace gm
{
class SkeletonData;

// An animated skeleton in the world, and its renderer (the "mesh renderer" that property
// sets go to). Every frame it advances its animation state by the scaled frame time ×
// TimeScale, poses the skeleton and draws each slot's picture in slot order.
//
// SetAnimationName is the per-frame way to choose what plays on track 0: assigning the
// animation already playing there (with the same Loop) does not restart it.
class SkeletonAnimation : public Renderer
{
public:
    float TimeScale = 1.0f;
    // The loop flag SetAnimationName plays with.
    bool Loop = true;
    gm::Color Color = gm::Color::White();

    // The data must outlive the component (our skeletons live for the whole program).
    void SetSkeletonData(const SkeletonData& data, std::string_view skin = {});
    bool HasSkeleton() const { return _skeleton.has_value(); }
    Skeleton& GetSkeleton() { return *_skeleton; }
    AnimationState& State() { return *_state; }

    void SetAnimationName(std::string_view name);
    // The animation on track 0, or "".
    std::string_view AnimationName() const;

    // Plays, poses and draws `dt` seconds now (Update does this with the frame time).
    void Advance(float dt);

    void Update() override;
    void Render(const RenderContext& context) override;
    bool GetWorldBounds(Bounds& out) const override;

private:
    // Held in the component rather than apart from it: the frame reads them for every skeleton.
    std::optional<Skeleton> _skeleton;
    std::optional<AnimationState> _state;
};
} // namespace gm
