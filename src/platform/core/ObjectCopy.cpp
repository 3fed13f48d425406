/*
 * Copies an object by instantiating its source template when it has one, otherwise by rebuilding
 * it and recursing through its children. CopyOf places the root and CopyContents fills in each
 * level; in both, the own active flag is set last, once the components and children are in place.
 */
#include "platform/core/ObjectCopy.h"

#include "platform/Log.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/TypeName.h"

#include <typeinfo>

namespace gm
{
namespace
{
void CopyContents(const GameObject& from, GameObject& to)
{
    to.SetTag(from.Tag());
    to.SetLayer(from.Layer());
    to.GetTransform().SetLocalScale(from.GetTransform().LocalScale());
    for (const auto& c : from.Components())
    {
        const Component& component = *c;
        // A component already marked for destruction is skipped silently; CopyTo is tried on the
        // others, and a false result is only logged.
        if (!component.IsDestroyPending() && !component.CopyTo(to))
            log::Debug("Copy of \"{}\" leaves out its {}", from.Name(), ReadableTypeName(typeid(component)));
    }
    for (const Transform* child : from.GetTransform().Children())
    {
        const GameObject& original = child->GetGameObject();
        if (original.IsDestroyPending())
            continue;
        GameObject& copy = to.GetScene().CreateObject(original.Name(), &to);
        // The local pose is set here because CopyContents copies only the scale; the root's pose
        // comes from the caller.
        copy.GetTransform().SetLocalPosition(child->LocalPosition());
        copy.GetTransform().SetLocalRotation(child->LocalRotation());
        CopyContents(original, copy);
        copy.SetActive(original.ActiveSelf());
    }
}
} // namespace

GameObject& CopyOf(Scene& scene, const GameObject& original, const Vec3& position, const Quat& rotation)
{
    if (const Template* tmpl = original.SourceTemplate())
        return scene.Instantiate(*tmpl, position, rotation);
    GameObject& copy = scene.CreateObject(original.Name());
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    CopyContents(original, copy);
    copy.SetActive(original.ActiveSelf());
    return copy;
}
} // namespace gm
