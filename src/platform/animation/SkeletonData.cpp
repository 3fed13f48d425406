/*
 * Looks up skeleton parts by name with linear searches in which the first match wins, and puts
 * animation keys in time order. Lookups return an index or a pointer into the vectors, so adding
 * elements afterwards can leave those pointers dangling. Finish belongs after the last key or
 * event has been added.
 */
#include "platform/animation/SkeletonData.h"

#include <algorithm>

namespace gm
{
const Attachment* Skin::Find(int slot, std::string_view attachmentName) const
{
    for (const Entry& e : entries)
        if (e.slot == slot && e.name == attachmentName)
            return &e.attachment;
    return nullptr;
}

// One entry per slot and name: an existing one is overwritten in place, so pointers from Find stay
// valid and see the new picture. Only a new pair grows the list.
void Skin::Set(int slot, std::string attachmentName, const Attachment& attachment)
{
    for (Entry& e : entries)
        if (e.slot == slot && e.name == attachmentName)
        {
            e.attachment = attachment;
            return;
        }
    entries.push_back({slot, std::move(attachmentName), attachment});
}

int SkeletonData::FindBone(std::string_view boneName) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName)
            return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName)
            return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const
{
    for (const Skin& s : skins)
        if (s.name == skinName)
            return &s;
    // There is no fallback to the default skin here; callers choose that themselves.
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view animationName) const
{
    for (const AnimationData& a : animations)
        if (a.name == animationName)
            return &a;
    return nullptr;
}

void SkeletonData::Finish()
{
    for (AnimationData& a : animations)
    {
        // Stable, so keys with equal times keep the order they were added in: times 0.5, 0, 0.5
        // become 0, then the first 0.5, then the second.
        for (BoneTimeline& t : a.bones)
            std::stable_sort(t.keys.begin(), t.keys.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
        for (AttachmentTimeline& t : a.attachments)
            std::stable_sort(t.keys.begin(), t.keys.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
        std::stable_sort(a.events.begin(), a.events.end(),
                         [](const auto& x, const auto& y) { return x.Time < y.Time; });
    }
}
} // namespace gm
