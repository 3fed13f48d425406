/*
 * Collects bones, slots, skins and animations into one SkeletonData, which Finish hands over.
 * Names are turned into indices at the moment of each call, so bones must come before the slots
 * and keys that use them, and slots before their attachments. Keys and events go to the animation
 * begun last, so Animation has to be called before any of them.
 */
#include "scenes/art/SkeletonBuilder.h"

#include "platform/Log.h"

namespace gm::art
{
SkeletonBuilder::SkeletonBuilder(std::string name)
{
    _data.name = std::move(name);
}

int SkeletonBuilder::Bone(std::string name, std::string_view parent, Vec2 position, float rotation)
{
    BoneData b;
    b.name = std::move(name);
    // A negative parent index means no parent. A bone may name as parent only one that was added
    // earlier.
    b.parent = parent.empty() ? -1 : _data.FindBone(parent);
    b.position = position;
    b.rotation = rotation;
    _data.bones.push_back(std::move(b));
    return static_cast<int>(_data.bones.size()) - 1;
}

int SkeletonBuilder::Slot(std::string name, std::string_view bone, std::string attachment)
{
    SlotData s;
    s.name = std::move(name);
    // An unknown bone name puts the slot on bone 0, with no message.
    s.bone = std::max(0, _data.FindBone(bone));
    s.attachment = std::move(attachment);
    _data.slots.push_back(std::move(s));
    return static_cast<int>(_data.slots.size()) - 1;
}

void SkeletonBuilder::Attach(std::string_view skin, std::string_view slot, std::string attachmentName,
                             const Attachment& a)
{
    Skin* target = nullptr;
    for (Skin& s : _data.skins)
        if (s.name == skin)
            target = &s;
    // The skin is created before the slot is checked, so a wrong slot name can still leave a new,
    // empty skin behind.
    if (!target)
    {
        _data.skins.push_back({std::string(skin), {}});
        target = &_data.skins.back();
    }
    const int index = _data.FindSlot(slot);
    if (index < 0)
    {
        log::Error("Skeleton \"{}\": no slot \"{}\"", _data.name, slot);
        return;
    }
    target->Set(index, std::move(attachmentName), a);
}

AnimationData& SkeletonBuilder::Animation(std::string name, float duration)
{
    _data.animations.push_back({std::move(name), duration, {}, {}, {}});
    // The reference points into a vector, so beginning another animation may invalidate it.
    return _data.animations.back();
}

BoneTimeline& SkeletonBuilder::Timeline(std::string_view bone, uint8_t channel)
{
    AnimationData& a = _data.animations.back();
    const int index = _data.FindBone(bone);
    if (index < 0)
        log::Error("Skeleton \"{}\": no bone \"{}\"", _data.name, bone);
    // One timeline is kept per bone and channel: a second Rotate on the same bone adds its keys to
    // the first one's.
    for (BoneTimeline& t : a.bones)
        if (t.bone == index && t.channels == channel)
            return t;
    a.bones.push_back({std::max(index, 0), {}, channel});
    return a.bones.back();
}

namespace
{
// Starts a key at neutral values, with no rotation or shift and a scale of 1, for the caller to
// set its own channel. Keys stay in the order given, as nothing sorts them here.
BoneTimeline::Key& KeyAt(BoneTimeline& t, float time)
{
    t.keys.push_back({time, 0.0f, Vec2(0.0f), Vec2(1.0f)});
    return t.keys.back();
}
} // namespace

void SkeletonBuilder::Rotate(std::string_view bone, std::initializer_list<Vec2> keys)
{
    BoneTimeline& t = Timeline(bone, BoneTimeline::kRotate);
    for (Vec2 k : keys)
        KeyAt(t, k.x).rotation = k.y;
}

void SkeletonBuilder::Move(std::string_view bone, std::initializer_list<Vec3> keys)
{
    BoneTimeline& t = Timeline(bone, BoneTimeline::kTranslate);
    for (Vec3 k : keys)
        KeyAt(t, k.x).translation = {k.y, k.z};
}

void SkeletonBuilder::Scale(std::string_view bone, std::initializer_list<Vec3> keys)
{
    BoneTimeline& t = Timeline(bone, BoneTimeline::kScale);
    for (Vec3 k : keys)
        KeyAt(t, k.x).scale = {k.y, k.z};
}

void SkeletonBuilder::Show(std::string_view slot, float time, std::string attachment)
{
    AnimationData& a = _data.animations.back();
    const int index = std::max(0, _data.FindSlot(slot));
    for (AttachmentTimeline& t : a.attachments)
        if (t.slot == index)
        {
            t.keys.push_back({time, std::move(attachment)});
            return;
        }
    a.attachments.push_back({index, {{time, std::move(attachment)}}});
}

void SkeletonBuilder::Event(std::string name, float time)
{
    _data.animations.back().events.push_back({std::move(name), time, 0, 0.0f, {}});
}

SkeletonData SkeletonBuilder::Finish(Bounds localBounds)
{
    _data.localBounds = localBounds;
    _data.Finish();
    // The data is moved out, so the builder is spent after this call.
    return std::move(_data);
}
} // namespace gm::art
