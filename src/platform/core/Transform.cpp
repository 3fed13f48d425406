#include "platform/core/Transform.h"

#include "platform/core/BitCast.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gm
{
namespace
{
// Most objects hang under unturned, unscaled parents (scrolling scenery, pooled props), and a
// quaternion product or a division by one is the costliest part of placing them. Skipping it
// must give the very bits the sums give: turning a finite vector by a rotation without an axis
// part adds only zeros to it, which changes nothing but a -0 (that may come out +0), so such
// vectors still take the full product.
//
// The test runs on every placement, so it reads the floats' bits: a few integer tests rather
// than a chain of float compares, and small enough to be inlined where the vector is made.
constexpr uint32_t kSignBit = 0x80000000u;
constexpr uint32_t kExponentBits = 0x7f800000u;

inline uint32_t Bits(float c)
{
    return BitCast<uint32_t>(c);
}
inline bool FiniteBits(uint32_t b)
{
    return (b & kExponentBits) != kExponentBits;
}
// Finite and not -0.
inline bool PlainBits(uint32_t b)
{
    return FiniteBits(b) && b != kSignBit;
}

inline bool LeavesAsIs(const Quat& q, const Vec3& v)
{
    const uint32_t axis = (Bits(q.x) | Bits(q.y) | Bits(q.z)) & ~kSignBit;
    return axis == 0 && FiniteBits(Bits(q.w)) && PlainBits(Bits(v.x)) && PlainBits(Bits(v.y)) &&
           PlainBits(Bits(v.z));
}

// Inlined into every placement: called out of line, the vector made just before the call went
// through memory and stalled the load that read it back.
[[gnu::always_inline]] inline Vec3 Turned(const Quat& q, const Vec3& v)
{
    return LeavesAsIs(q, v) ? v : q * v;
}

// Dividing by exactly one is exact, so it is skipped; a zero scale flattens the axis.
float Unscaled(float c, float scale)
{
    if (scale == 1.0f)
        return c;
    return scale != 0 ? c / scale : 0;
}
} // namespace

void Transform::SetPosition(const Vec3& world)
{
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    MarkDirty();
}

void Transform::SetRotation(const Quat& world)
{
    _localRotation = _parent ? _parent->InverseRotation() * world : world;
    MarkDirty();
}

void Transform::MarkSubtreeDirty()
{
    // Only a known pose goes dirty here, and a pose is only read once known: one bump between
    // any two readings that may differ is enough.
    _dirty = true;
    ++_poseVersion;
    for (Transform* child : _children)
        child->MarkDirty();
}

void Transform::RefreshWorld() const
{
    // The same sums, in the same order, as walking the whole chain on every call would do,
    // so a cached pose is bit for bit the one worked out afresh.
    if (_parent)
    {
        _parent->Refresh();
        const Transform& p = *_parent;
        _worldPosition = p._worldPosition + Turned(p._worldRotation, p._worldScale * _localPosition);
        _worldRotation = p._worldRotation * _localRotation;
        _worldScale = p._worldScale * _localScale;
    }
    else
    {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _dirty = false;
    _inverseKnown = false;
}

Vec3 Transform::EulerAngles() const
{
    return ToEulerDegrees(Rotation());
}
void Transform::SetEulerAngles(const Vec3& degrees)
{
    SetRotation(EulerDegrees(degrees));
}
Vec3 Transform::LocalEulerAngles() const
{
    return ToEulerDegrees(_localRotation);
}
void Transform::SetLocalEulerAngles(const Vec3& degrees)
{
    _localRotation = EulerDegrees(degrees);
    MarkDirty();
}

Vec3 Transform::Right() const
{
    return Turned(Rotation(), Vec3(1, 0, 0));
}
Vec3 Transform::Up() const
{
    return Turned(Rotation(), Vec3(0, 1, 0));
}
Vec3 Transform::Forward() const
{
    return Turned(Rotation(), Vec3(0, 0, 1));
}
void Transform::SetForward(const Vec3& forward)
{
    SetRotation(LookRotation(forward));
}

void Transform::SetRight(const Vec3& right)
{
    // The shortest turn that takes the current right onto the new one.
    const Vec3 from = Right();
    const Vec3 to = glm::length(right) > 1e-6f ? glm::normalize(right) : from;
    const float d = glm::dot(from, to);
    Quat turn;
    if (d < -0.9999f)
        turn = glm::angleAxis(glm::pi<float>(), Vec3(0, 0, 1));
    else
    {
        const Vec3 axis = glm::cross(from, to);
        turn = glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
    }
    SetRotation(glm::normalize(turn * Rotation()));
}

void Transform::Rotate(const Vec3& eulerDegrees)
{
    _localRotation = _localRotation * EulerDegrees(eulerDegrees);
    MarkDirty();
}

Vec3 Transform::TransformPoint(const Vec3& local) const
{
    Refresh();
    return _worldPosition + Turned(_worldRotation, _worldScale * local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const
{
    Refresh();
    const Vec3 s = _worldScale;
    const Vec3 unrotated = Turned(InverseRotation(), world - _worldPosition);
    return {Unscaled(unrotated.x, s.x), Unscaled(unrotated.y, s.y), Unscaled(unrotated.z, s.z)};
}

Vec3 Transform::TransformDirection(const Vec3& local) const
{
    return Turned(Rotation(), local);
}
Vec3 Transform::InverseTransformDirection(const Vec3& world) const
{
    return Turned(InverseRotation(), world);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this)))
        return;
    const Vec3 pos = Position();
    const Quat rot = Rotation();
    if (_parent)
        _parent->DetachChild(this);
    _parent = parent;
    if (parent)
        parent->_children.push_back(this);
    MarkDirty();
    if (worldPositionStays)
    {
        SetPosition(pos);
        SetRotation(rot);
    }
    _owner.OnParentChanged();
}

void Transform::DetachChild(Transform* child)
{
    std::erase(_children, child);
}

void Transform::Orphan()
{
    if (_parent)
        _parent->DetachChild(this);
    _parent = nullptr;
    MarkDirty();
}

Transform* Transform::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children)
    {
        if (child->_owner.Name() != head)
            continue;
        if (slash == std::string_view::npos)
            return child;
        if (Transform* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other)
            return true;
    return false;
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}
} // namespace gm
