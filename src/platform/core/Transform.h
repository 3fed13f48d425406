#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace gm
{
class GameObject;

// Position, rotation and scale of a scene object, relative to its parent.
// The world pose is kept from the last time it was asked for and worked out again only after this
// object or one of its ancestors has moved: a dirty object always has dirty children.
class Transform
{
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return _owner; }

    Vec3 Position() const
    {
        Refresh();
        return _worldPosition;
    }
    void SetPosition(const Vec3& world);
    Quat Rotation() const
    {
        Refresh();
        return _worldRotation;
    }
    void SetRotation(const Quat& world);
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p)
    {
        _localPosition = p;
        MarkDirty();
    }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q)
    {
        _localRotation = q;
        MarkDirty();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s)
    {
        _localScale = s;
        MarkDirty();
    }
    // Product of the scales up the hierarchy (rotation is ignored, as for a "lossy" scale).
    Vec3 LossyScale() const
    {
        Refresh();
        return _worldScale;
    }

    // Euler angles in degrees (z, then x, then y).
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 Right() const;
    Vec3 Up() const;
    Vec3 Forward() const;
    // Turns the object so its forward points along `forward`, with world up.
    void SetForward(const Vec3& forward);
    // Turns the object about z so its right points along `right` (2D use).
    void SetRight(const Vec3& right);

    // Moves by a world-space offset.
    void Translate(const Vec3& delta) { SetPosition(Position() + delta); }
    void Rotate(const Vec3& eulerDegrees);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;

    // Changes whenever the world pose may have changed (this object or an ancestor moved, turned,
    // was scaled or reparented): a reader that kept the pose along with this number may keep
    // using its copy for as long as the number stays the same.
    uint64_t PoseVersion() const { return _poseVersion; }

    Transform* Parent() const { return _parent; }
    // Reparents; with `worldPositionStays` the object keeps its world pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const { return *_children[index]; }
    const std::vector<Transform*>& Children() const { return _children; }
    // A descendant by a slash-separated path of names ("Canvas/LeftRight"), or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& Root();

private:
    friend class Engine;
    void DetachChild(Transform* child);
    // Leaves the parent without keeping the world pose (the object is being destroyed).
    void Orphan();
    void MarkDirty()
    {
        if (!_dirty)
            MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    void Refresh() const
    {
        if (_dirty)
            RefreshWorld();
    }
    void RefreshWorld() const;
    // The inverse of the world rotation, worked out once per pose: children placed in this
    // object's space (SetPosition on a child) ask for it again and again.
    const Quat& InverseRotation() const
    {
        Refresh();
        if (!_inverseKnown)
        {
            _inverseRotation = glm::inverse(_worldRotation);
            _inverseKnown = true;
        }
        return _inverseRotation;
    }

    // The kept pose and what says whether it holds come first, together: the physics world
    // reads the version of every body's transform each step and the pose of those that moved,
    // and children read their parent's pose as they place themselves.
    GameObject& _owner;
    Transform* _parent = nullptr;
    // Bumped each time the pose goes from known to dirty; a new transform starts dirty.
    uint64_t _poseVersion = 1;
    mutable bool _dirty = true;
    mutable bool _inverseKnown = false;
    mutable Vec3 _worldPosition{0.0f};
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable Vec3 _worldScale{1.0f};
    Vec3 _localPosition{0.0f};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1.0f};
    mutable Quat _inverseRotation{1, 0, 0, 0};
    std::vector<Transform*> _children;
};
} // namespace gm
