#pragma once

#include "platform/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// The data of a skeleton, as an animation tool would export it: bones in a tree, slots that
// hold one picture each (drawn in slot order), skins that say which picture a slot shows,
// and named animations that move bones, swap pictures and raise timed events.

struct BoneData
{
    std::string name;
    int parent = -1; // index of an earlier bone, or -1 for the root
    Vec2 position{0.0f};
    float rotation = 0.0f; // degrees, counter-clockwise
    Vec2 scale{1.0f};
};

// A picture on a bone: a sprite of `size` world units, placed by `offset` and `rotation`
// in the bone's space.
struct Attachment
{
    gm::Sprite sprite; // no texture: a flat quad of `tint`
    Vec2 offset{0.0f};
    float rotation = 0.0f;
    Vec2 size{1.0f};
    Color tint = Color::White();
};

struct SlotData
{
    std::string name;
    int bone = 0;
    std::string attachment; // shown in the setup pose; empty: nothing
    Color color = Color::White();
};

struct Skin
{
    struct Entry
    {
        int slot;
        std::string name;
        Attachment attachment;
    };
    std::string name;
    std::vector<Entry> entries;

    const Attachment* Find(int slot, std::string_view attachmentName) const;
    void Set(int slot, std::string attachmentName, const Attachment& attachment);
};

struct EventData
{
    std::string Name;
    float Time = 0.0f;
    int IntValue = 0;
    float FloatValue = 0.0f;
    std::string StringValue;
};

// A bone's motion: keys relative to its setup pose (rotation and translation added, scale
// multiplied), interpolated linearly and held beyond the first and last.
struct BoneTimeline
{
    struct Key
    {
        float time = 0.0f;
        float rotation = 0.0f;
        Vec2 translation{0.0f};
        Vec2 scale{1.0f};
    };
    enum Channel : uint8_t
    {
        kRotate = 1,
        kTranslate = 2,
        kScale = 4,
        kAll = 7,
    };
    int bone = 0;
    std::vector<Key> keys; // by time
    // What the keys set; a bone can have one timeline per channel.
    uint8_t channels = kAll;
};

// A slot's picture changes at set times ("" hides it).
struct AttachmentTimeline
{
    struct Key
    {
        float time = 0.0f;
        std::string attachment;
    };
    int slot = 0;
    std::vector<Key> keys; // by time
};

struct AnimationData
{
    std::string name;
    float duration = 1.0f;
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> attachments;
    std::vector<EventData> events; // by time
};

class SkeletonData
{
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins; // the first is the default skin
    std::vector<AnimationData> animations;
    // The local box around the setup pose, for culling and pool sizes.
    Bounds localBounds{Vec3(0.0f), Vec3(1.0f, 1.0f, 0.0f)};

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const Skin* DefaultSkin() const { return skins.empty() ? nullptr : &skins.front(); }
    const AnimationData* FindAnimation(std::string_view animationName) const;

    // Sorts every animation's keys and events by time (builders may add them in any order).
    void Finish();
};
} // namespace gm
