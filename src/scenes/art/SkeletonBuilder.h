#pragma once

#include "platform/animation/SkeletonData.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace gm::art
{
// Shorthand for writing skeleton data by hand.
class SkeletonBuilder
{
public:
    explicit SkeletonBuilder(std::string name);

    int Bone(std::string name, std::string_view parent, Vec2 position, float rotation = 0.0f);
    int Slot(std::string name, std::string_view bone, std::string attachment);
    // Puts an attachment in a skin (made on first mention; the first skin is the default).
    void Attach(std::string_view skin, std::string_view slot, std::string attachmentName,
                const Attachment& a);

    // Animations: begin one, then add keys and events to it.
    AnimationData& Animation(std::string name, float duration);
    // Rotation keys (degrees) for a bone of the animation being written: {time, angle}, ...
    void Rotate(std::string_view bone, std::initializer_list<Vec2> keys);
    // Translation keys: {time, x, y}, ...
    void Move(std::string_view bone, std::initializer_list<Vec3> keys);
    // Scale keys: {time, sx, sy}, ...
    void Scale(std::string_view bone, std::initializer_list<Vec3> keys);
    void Show(std::string_view slot, float time, std::string attachment);
    void Event(std::string name, float time);

    SkeletonData Finish(Bounds localBounds);

private:
    BoneTimeline& Timeline(std::string_view bone, uint8_t channel);
    SkeletonData _data;
};
} // namespace gm::art
