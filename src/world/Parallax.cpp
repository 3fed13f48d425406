/*
 * Measures a strip along its scroll axis, places a copy one width away, and moves the pair by the
 * same step on each update. Start must run first, since it sets the width, direction and starting
 * point that the movement and the reset test share. The copy has no movement logic of its own;
 * this component drives both.
 */
#include "world/Parallax.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectCopy.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "run/LevelManager.h"

namespace gm
{
namespace
{
Vec3 DirectionVector(Parallax::PossibleDirections d)
{
    switch (d)
    {
    case Parallax::PossibleDirections::Left:
        return {-1, 0, 0};
    case Parallax::PossibleDirections::Right:
        return {1, 0, 0};
    case Parallax::PossibleDirections::Up:
        return {0, 1, 0};
    case Parallax::PossibleDirections::Down:
        return {0, -1, 0};
    case Parallax::PossibleDirections::Forwards:
        return {0, 0, 1};
    case Parallax::PossibleDirections::Backwards:
        return {0, 0, -1};
    }
    return {-1, 0, 0};
}

// Translate in the object's own space, as a transform's default translation does.
void TranslateSelf(Transform& t, const Vec3& delta)
{
    t.Translate(t.TransformDirection(delta));
}
} // namespace

Bounds Parallax::GetBounds() const
{
    // Zero-size fallback at the object's position, returned when no provider reports bounds; the
    // width is then 0.
    Bounds bounds{GetTransform().Position(), Vec3(0.0f)};
    bool found = false;
    for (const Component* c : GetGameObject().BoundsProviders())
    {
        Bounds b;
        if (c == this || c->IsDestroyPending() || !c->GetWorldBounds(b))
            continue;
        // The first bounds found replace the fallback, so the object's origin does not stretch the
        // result.
        if (found)
            bounds.Encapsulate(b);
        else
            bounds = b;
        found = true;
    }
    return bounds;
}

void Parallax::Start()
{
    // Measured before the copy exists, so the width covers this strip alone.
    const Bounds bounds = GetBounds();
    const Vec3 position = GetTransform().Position();
    switch (ParallaxDirection)
    {
    case PossibleDirections::Left:
    case PossibleDirections::Right:
        _width = bounds.Size().x;
        _newPosition = position + Vec3(_width, 0, 0);
        break;
    case PossibleDirections::Up:
    case PossibleDirections::Down:
        _width = bounds.Size().y;
        _newPosition = position + Vec3(0, _width, 0);
        break;
    case PossibleDirections::Forwards:
    case PossibleDirections::Backwards:
        _width = bounds.Size().z;
        _newPosition = position + Vec3(0, 0, _width);
        break;
    }
    _direction = DirectionVector(ParallaxDirection);
    _initialPosition = position;

    GameObject& clone = CopyOf(GetScene(), GetGameObject(), _newPosition, GetTransform().Rotation());
    // The copy is driven by this strip.
    if (Parallax* copy = clone.GetComponent<Parallax>())
        GetScene().Destroy(*copy);
    _clone = clone;
}

void Parallax::Update()
{
    const LevelManager* level = LevelManager::Registered();
    const float runnerSpeed = level ? level->Speed : 1.0f;
    _movement = _direction * (ParallaxSpeed / 10.0f) * runnerSpeed * GetTime().DeltaTime();
    GameObject* clone = _clone.Get();
    if (clone)
        TranslateSelf(clone->GetTransform(), _movement);
    TranslateSelf(GetTransform(), _movement);
    if (ShouldResetPosition())
    {
        // Shifting by a width instead of returning to the start keeps the overshoot. An unrotated
        // Left strip of width 20 starting at x 0 has its copy at 20; on reaching -20.1 it goes to
        // -0.1, and the copy from -0.1 to 19.9.
        TranslateSelf(GetTransform(), -_direction * _width);
        if (clone)
            TranslateSelf(clone->GetTransform(), -_direction * _width);
    }
}

bool Parallax::ShouldResetPosition() const
{
    const Vec3 p = GetTransform().Position();
    const Vec3& i = _initialPosition;
    switch (ParallaxDirection)
    {
    case PossibleDirections::Left:
        // Strictly less, so a strip exactly one width away waits for the next step.
        return p.x + _width < i.x;
    case PossibleDirections::Right:
        return i.x < p.x - _width;
    case PossibleDirections::Up:
        return i.y < p.y - _width;
    case PossibleDirections::Down:
        return i.y > p.y + _width;
    case PossibleDirections::Forwards:
        return i.z < p.z - _width;
    case PossibleDirections::Backwards:
        return i.z > p.z + _width;
    }
    return false;
}
} // namespace gm
