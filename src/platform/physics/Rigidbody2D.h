#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsBody.h"

#include <cstdint>

namespace gm
{
class PhysicsWorld;

enum class RigidbodyType2D
{
    // Moved by forces, gravity and contacts; writes its pose back to the transform.
    Dynamic,
    // Follows its transform (or its own velocity); pushes dynamic bodies, is never pushed.
    // Box2D makes contacts only where a dynamic body takes part: kinematic and static
    // bodies never touch each other, triggers included.
    Kinematic,
    // Never moves on its own; follows its transform.
    Static,
};

enum class RigidbodyConstraints2D : uint8_t
{
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b)
{
    return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag)
{
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

enum class ForceMode2D
{
    // Newtons, applied over the next step.
    Force,
    // Newton-seconds, applied at once.
    Impulse,
};

enum class CollisionDetectionMode2D
{
    Discrete,
    // Sweeps the body against other moving bodies too, so fast bullets do not pass through.
    Continuous,
};

// A 2D rigid body on the object. Colliders on the object and below it (down to another
// Rigidbody2D) move with it. The body exists while the component is active and enabled; a
// body switched on again starts at rest where its transform is.
//
// Units: world units, seconds, degrees; the mass is set here, not derived from the shapes.
// Box2D moves a body at most 2 units per physics step (100 units/s).
class Rigidbody2D : public Component
{
public:
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return _type; }
    // Changing the type ends the body's contacts; they begin again at the next step if the
    // new type still touches.
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return _type == RigidbodyType2D::Kinematic; }

    RigidbodyConstraints2D Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float LinearDrag() const { return _linearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    CollisionDetectionMode2D CollisionDetection() const { return _detection; }
    void SetCollisionDetection(CollisionDetectionMode2D mode);

    Vec2 Velocity() const;
    void SetVelocity(const Vec2& velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose as of the last physics step (the transform may have moved since).
    Vec2 Position() const;
    float Rotation() const;

    // Ignored while the body is not in the world (switched off).
    void AddForce(const Vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const Vec2& force, const Vec2& position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // True while the body is in the world.
    bool IsSimulated() const { return _body.body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyMass();

    PhysicsWorld* _world = nullptr;
    PhysicsBody _body;
    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    RigidbodyConstraints2D _constraints = RigidbodyConstraints2D::None;
    float _mass = 1.0f;
    float _gravityScale = 1.0f;
    float _linearDrag = 0.0f;
    float _angularDrag = 0.05f;
    CollisionDetectionMode2D _detection = CollisionDetectionMode2D::Discrete;
    // The velocity a body starts with, and what it reads while out of the world.
    Vec2 _velocity{0.0f};
    float _angularVelocity = 0.0f;
};
} // namespace gm
