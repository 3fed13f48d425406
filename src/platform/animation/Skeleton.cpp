/*
 * Turns local bone poses into skeleton-space transforms and keeps each slot's picture matched to
 * the current skin. The constructor copies parents and setup poses out of the data, then poses
 * once, so a new skeleton has valid transforms from the start. Later changes to a bone's position,
 * rotation or scale reach its transform only through UpdateWorldTransform. The skeleton holds a
 * pointer to its SkeletonData, which must outlive it.
 */
#include "platform/animation/Skeleton.h"

#include "platform/core/BitCast.h"

#include <cmath>

namespace gm
{
namespace
{
float Radians(float degrees)
{
    return degrees * glm::pi<float>() / 180.0f;
}
} // namespace

// The direction of the bone's x axis, from -180 to 180: an axis of (0, 2) gives 90, whatever its
// length.
float Skeleton::Bone::WorldRotation() const
{
    return std::atan2(c, a) * 180.0f / glm::pi<float>();
}

Skeleton::Skeleton(const SkeletonData& data) : _data(&data), _skin(data.DefaultSkin())
{
    _bones.resize(data.bones.size());
    _parents.reserve(data.bones.size());
    _setup.reserve(data.bones.size());
    for (const BoneData& bd : data.bones)
    {
        _parents.push_back(bd.parent);
        _setup.push_back({bd.position, bd.rotation, bd.scale});
    }
    _slots.resize(data.slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

const std::string& Skeleton::SkinName() const
{
    static const std::string none;
    return _skin ? _skin->name : none;
}

bool Skeleton::SetSkin(std::string_view skinName)
{
    const Skin* skin = skinName.empty() ? _data->DefaultSkin() : _data->FindSkin(skinName);
    if (!skin)
        return false;
    _skin = skin;
    // Slots keep the pictures they show, now looked up in the new skin.
    for (std::size_t i = 0; i < _slots.size(); ++i)
        _slots[i].attachment = Resolve(static_cast<int>(i), _slots[i].attachmentName);
    return true;
}

// The current skin wins and the default skin fills the gaps, so a skin needs only the pictures it
// changes. Null means the slot shows nothing.
const Attachment* Skeleton::Resolve(int slot, std::string_view name) const
{
    if (name.empty())
        return nullptr;
    if (_skin)
        if (const Attachment* a = _skin->Find(slot, name))
            return a;
    const Skin* fallback = _data->DefaultSkin();
    return fallback ? fallback->Find(slot, name) : nullptr;
}

void Skeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose()
{
    for (std::size_t i = 0; i < _bones.size(); ++i)
    {
        const SetupPose& setup = _setup[i];
        _bones[i].position = setup.position;
        _bones[i].rotation = setup.rotation;
        _bones[i].scale = setup.scale;
    }
}

void Skeleton::SetSlotsToSetupPose()
{
    for (std::size_t i = 0; i < _slots.size(); ++i)
    {
        const SlotData& sd = _data->slots[i];
        _slots[i].attachmentName = sd.attachment;
        _slots[i].attachment = Resolve(static_cast<int>(i), sd.attachment);
        _slots[i].color = sd.color;
    }
}

void Skeleton::SetAttachment(int slot, std::string_view attachmentName)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= _slots.size())
        return;
    Slot& s = _slots[static_cast<std::size_t>(slot)];
    if (s.attachmentName != attachmentName)
        s.attachmentName.assign(attachmentName);
    // A name that neither skin has is still stored, with a null picture, so a later SetSkin can
    // find it.
    s.attachment = Resolve(slot, attachmentName);
}

// One forward pass is enough when parents come before their children, as a parent's transform is
// then already up to date when a child reads it.
void Skeleton::UpdateWorldTransform()
{
    for (std::size_t i = 0; i < _bones.size(); ++i)
    {
        Bone& b = _bones[i];
        const uint32_t rotationBits = BitCast<uint32_t>(b.rotation);
        const uint32_t scaleXBits = BitCast<uint32_t>(b.scale.x);
        const uint32_t scaleYBits = BitCast<uint32_t>(b.scale.y);
        // Position is not part of the key, since it is applied afresh below and needs no sine or
        // cosine.
        if (!b._made || b._madeRotation != rotationBits || b._madeScaleX != scaleXBits ||
            b._madeScaleY != scaleYBits)
        {
            // The columns are the turned, scaled axes: rotation 90 with scale (2, 1) gives x axis
            // (0, 2) and y axis (-1, 0).
            const float r = Radians(b.rotation);
            b._la = std::cos(r) * b.scale.x;
            b._lb = -std::sin(r) * b.scale.y;
            b._lc = std::sin(r) * b.scale.x;
            b._ld = std::cos(r) * b.scale.y;
            b._madeRotation = rotationBits;
            b._madeScaleX = scaleXBits;
            b._madeScaleY = scaleYBits;
            b._made = true;
        }
        const float la = b._la, lb = b._lb, lc = b._lc, ld = b._ld;
        const int parent = _parents[i];
        // A parent index not below the bone's own counts as no parent, because that transform
        // would not be ready in this pass.
        if (parent < 0 || static_cast<std::size_t>(parent) >= i)
        {
            b.a = la;
            b.b = lb;
            b.c = lc;
            b.d = ld;
            b.x = b.position.x;
            b.y = b.position.y;
            continue;
        }
        const Bone& p = _bones[static_cast<std::size_t>(parent)];
        // Parent matrix times local matrix. With an unscaled parent at (10, 0) turned 90 degrees,
        // a child at (5, 0) lands at (10, 5).
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
        b.x = p.a * b.position.x + p.b * b.position.y + p.x;
        b.y = p.c * b.position.x + p.d * b.position.y + p.y;
    }
}

// _lastFound starts at the largest size_t, so the bounds test fails until a search succeeds. A
// failed search keeps the earlier find.
const Skeleton::Bone* Skeleton::FindBone(std::string_view name) const
{
    // Followers and the aim look the same bone up every frame: one compare finds it again.
    if (_lastFound < _bones.size() && _data->bones[_lastFound].name == name)
        return &_bones[_lastFound];
    const int i = _data->FindBone(name);
    if (i < 0)
        return nullptr;
    _lastFound = static_cast<std::size_t>(i);
    return &_bones[_lastFound];
}
} // namespace gm
