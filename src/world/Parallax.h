#pragma once

#include "platform/core/Component.h"

namespace gm
{
// An endless background strip: a second copy is made one strip width further along the
// positive axis, both move together, and the strip and its copy leapfrog back by one width
// whenever the strip has travelled that far. The pause flags are not looked at.
class Parallax : public Component
{
public:
    enum class PossibleDirections
    {
        Left = 0,
        Right = 1,
        Up = 2,
        Down = 3,
        Forwards = 4,
        Backwards = 5,
    };

    // Same scale as MovingObject::Speed: 10 keeps pace with the runner.
    float ParallaxSpeed = 0.0f;
    PossibleDirections ParallaxDirection = PossibleDirections::Left;

    // True once the strip has travelled more than one width from where it started.
    virtual bool ShouldResetPosition() const;
    // The strip's bounds, from its collider or renderer.
    Bounds GetBounds() const;
    GameObject* Clone() const { return _clone.Get(); }
    float Width() const { return _width; }

    void Start() override;
    void Update() override;

protected:
    Handle<GameObject> _clone;
    Vec3 _movement{0.0f};
    Vec3 _initialPosition{0.0f};
    Vec3 _newPosition{0.0f};
    Vec3 _direction{0.0f};
    float _width = 0.0f;
};
} // namespace gm
