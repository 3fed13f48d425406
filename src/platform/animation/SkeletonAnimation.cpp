/*
 * Plays animations over a skeleton and draws the result as one sprite per slot that has a picture.
 * SetSkeletonData makes the skeleton and its animation state together; before that, the other
 * methods do nothing or give an empty answer. Each Update advances the state, writes its pose into
 * the skeleton and rebuilds the bone transforms, which Render then reads without changing them.
 */
#include "platform/animation/SkeletonAnimation.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RenderContext.h"

#include <cmath>

namespace gm
{
// Calling this again replaces both objects, so pointers into the old ones end here, as do
// callbacks added to the old state. An unknown skin only warns and leaves the default one on.
void SkeletonAnimation::SetSkeletonData(const SkeletonData& data, std::string_view skin)
{
    _skeleton.emplace(data);
    _state.emplace(data);
    if (!skin.empty() && !_skeleton->SetSkin(skin))
        log::Warn("Skeleton \"{}\" has no skin \"{}\"", data.name, skin);
    _skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::SetAnimationName(std::string_view name)
{
    if (!_state)
        return;
    if (name.empty())
    {
        _state->ClearTrack(0);
        return;
    }
    const TrackEntry* current = _state->GetCurrent(0);
    // Asking for what already plays must not restart it, so this can be called every frame. The
    // same name with a changed Loop does start over.
    if (current && current->Animation() && current->Animation()->name == name && current->Loop == Loop)
        return;
    _state->SetAnimation(0, name, Loop);
}

std::string_view SkeletonAnimation::AnimationName() const
{
    const TrackEntry* current = _state ? _state->GetCurrent(0) : nullptr;
    return current && current->Animation() ? std::string_view(current->Animation()->name)
                                           : std::string_view{};
}

// The order matters: Apply writes only local poses from the new track times, and the transforms
// must be rebuilt from those before drawing. A state implies a skeleton, so one check covers both.
void SkeletonAnimation::Advance(float dt)
{
    if (!_state)
        return;
    _state->Update(dt * TimeScale);
    _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::Update()
{
    Advance(GetTime().DeltaTime());
}

void SkeletonAnimation::Render(const RenderContext& ctx)
{
    if (!_skeleton || Color.a <= 0.0f)
        return;
    const Transform& t = GetTransform();
    const Vec3 origin = ctx.Drawn(t.Position());
    const Vec3 scale = t.LossyScale();
    const Vec3 right = t.Right();
    const float turn = ctx.Turned(std::atan2(right.y, right.x));
    const float ct = std::cos(turn), st = std::sin(turn);
    // True when just one axis is negative. Two negative axes amount to a half turn, which keeps
    // the sense of rotation.
    const bool mirrored = (scale.x < 0.0f) != (scale.y < 0.0f);
    const MaterialEffects fx = Effects();
    const auto& bones = _skeleton->Bones();
    const auto& slots = _skeleton->Slots();
    const auto& slotData = _skeleton->Data().slots;
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const Attachment* a = slots[i].attachment;
        if (!a)
            continue;
        // Slots and slot data run in parallel, and drawing follows slot order. The bone index is
        // used unchecked, so the data must name a valid bone.
        const Skeleton::Bone& bone = bones[static_cast<std::size_t>(slotData[i].bone)];
        // Skeleton space, then the object's scale, turn and position.
        const Vec2 p = bone.ToSkeleton(a->offset);
        // Scale comes before turn: a point (2, 0) with scale (-1, 1) and a turn of 90 degrees
        // becomes (-2, 0), then lands at (0, -2) from the origin.
        const Vec2 scaled(p.x * scale.x, p.y * scale.y);
        const Vec2 world(origin.x + scaled.x * ct - scaled.y * st, origin.y + scaled.x * st + scaled.y * ct);
        float rotation = bone.WorldRotation() + a->rotation;
        if (mirrored)
            rotation = -rotation;
        // The length of each bone axis is its total scale, parents included: an axis of (0, 2)
        // doubles the picture. Lengths carry no sign, so the object's own mirroring goes into the
        // flip flags.
        const float boneScaleX = std::sqrt(bone.a * bone.a + bone.c * bone.c);
        const float boneScaleY = std::sqrt(bone.b * bone.b + bone.d * bone.d);

        SpriteDraw d;
        d.texture = a->sprite.texture;
        d.uvMin = a->sprite.uvMin;
        d.uvMax = a->sprite.uvMax;
        d.pivot = {0.5f, 0.5f};
        d.position = ctx.WorldToPixel({world.x, world.y, origin.z});
        d.size =
            Vec2(a->size.x * boneScaleX * std::fabs(scale.x), a->size.y * boneScaleY * std::fabs(scale.y)) *
            ctx.pixelsPerUnit;
        d.rotation = rotation * glm::pi<float>() / 180.0f + turn;
        d.flipX = scale.x < 0.0f;
        d.flipY = scale.y < 0.0f;
        d.tint = Color * slots[i].color * a->tint;
        d.effects = fx;
        ctx.renderer.DrawSprite(d);
    }
}

bool SkeletonAnimation::GetWorldBounds(Bounds& out) const
{
    if (!_skeleton)
        return false;
    const Transform& t = GetTransform();
    const Vec3 s = glm::abs(t.LossyScale());
    const Bounds& local = _skeleton->Data().localBounds;
    const Vec3 p = t.Position();
    // Turned or not, the box around the local box's circle holds it.
    const float r = glm::length(Vec2(local.extents.x * s.x, local.extents.y * s.y)) +
                    glm::length(Vec2(local.center.x * s.x, local.center.y * s.y));
    const Vec3 ext =
        t.Right().x > 0.999f ? Vec3(local.extents.x * s.x, local.extents.y * s.y, 0.0f) : Vec3(r, r, 0.0f);
    // The signed scale is used here because mirroring moves the centre to the other side: a local
    // x of 2 at scale -1 lies 2 to the left.
    const Vec3 c = t.Right().x > 0.999f ? Vec3(p.x + local.center.x * t.LossyScale().x,
                                               p.y + local.center.y * t.LossyScale().y, p.z)
                                        : Vec3(p.x, p.y, p.z);
    out = {c, ext};
    return true;
}
} // namespace gm
