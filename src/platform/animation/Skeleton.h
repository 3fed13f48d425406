#pragma once

#include "platform/animation/SkeletonData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// A skeleton's current pose: each bone's local pose and, after UpdateWorldTransform, its
// transform in skeleton space; each slot's picture under the current skin.
class Skeleton
{
public:
    struct Bone
    {
        Vec2 position{0.0f};
        float rotation = 0.0f; // degrees
        Vec2 scale{1.0f};
        // Skeleton space: x axis (a, c), y axis (b, d), origin (x, y).
        float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

        Vec2 ToSkeleton(Vec2 local) const
        {
            return {a * local.x + b * local.y + x, c * local.x + d * local.y + y};
        }
        float WorldRotation() const; // degrees

    private:
        friend class Skeleton;
        // The local rotation-scale matrix and the exact pose it was made from: most bones
        // hold their pose from frame to frame, and a sine and cosine per bone is the bulk of
        // posing. Keyed on the bits, so any write to the pose (even -0 for 0) remakes it.
        uint32_t _madeRotation = 0, _madeScaleX = 0, _madeScaleY = 0;
        bool _made = false;
        float _la = 1, _lb = 0, _lc = 0, _ld = 1;
    };
    struct Slot
    {
        std::string attachmentName;
        const Attachment* attachment = nullptr;
        Color color = Color::White();
    };

    // A bone's local pose in the setup pose.
    struct SetupPose
    {
        Vec2 position{0.0f};
        float rotation = 0.0f;
        Vec2 scale{1.0f};
    };

    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& Data() const { return *_data; }
    // False (skin unchanged) for a name the data does not have; "" goes back to the default.
    bool SetSkin(std::string_view skinName);
    const Skin* CurrentSkin() const { return _skin; }
    const std::string& SkinName() const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Shows `attachmentName` in the slot under the current skin ("" hides it).
    void SetAttachment(int slot, std::string_view attachmentName);
    void UpdateWorldTransform();

    std::vector<Bone>& Bones() { return _bones; }
    const std::vector<Bone>& Bones() const { return _bones; }
    std::vector<Slot>& Slots() { return _slots; }
    const std::vector<Slot>& Slots() const { return _slots; }
    const Bone* FindBone(std::string_view name) const;
    const SetupPose& Setup(std::size_t bone) const { return _setup[bone]; }

private:
    const Attachment* Resolve(int slot, std::string_view name) const;

    const SkeletonData* _data;
    const Skin* _skin = nullptr;
    std::vector<Bone> _bones;
    // Each bone's parent and setup pose (as in the data), packed for the per-frame reset
    // and posing loops.
    std::vector<int> _parents;
    std::vector<SetupPose> _setup;
    std::vector<Slot> _slots;
    // The bone FindBone found last (the first of that name in the data).
    mutable std::size_t _lastFound = static_cast<std::size_t>(-1);
};
} // namespace gm
