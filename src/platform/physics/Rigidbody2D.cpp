/*
 * Keeps a component's physics settings and a Box2D body in step. Enabling finds the scene's
 * physics world and asks it to create the body; disabling or destruction hands it back. Settings
 * such as mass, drag and gravity scale stay in fields, so they can be set with no body present,
 * and go straight to a live one. Velocity and pose are read from the body while it exists,
 * otherwise from stored values or the transform. Angles are degrees outside and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Affine2.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace gm
{
namespace
{
// Box2D needs a positive mass on a dynamic body.
constexpr float kMinimumMass = 1e-4f;
} // namespace

Rigidbody2D::~Rigidbody2D()
{
    // The world pointer outlives a disable, so the body is checked too: after a normal disable
    // there may be nothing left to destroy.
    if (_world && _body.body)
        _world->DestroyBody(*this);
}

void Rigidbody2D::OnEnable()
{
    _world = &PhysicsWorld::Of(GetScene());
    _world->CreateBody(*this);
}

void Rigidbody2D::OnDisable()
{
    if (_world)
        _world->DestroyBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    if (type == _type)
        return;
    _type = type;
    if (_world && _body.body)
        _world->RefreshBodyType(*this);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints)
{
    _constraints = constraints;
    if (b2Body* b = _body.body)
    {
        b->SetFixedRotation(HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation));
        // Changing fixed rotation makes Box2D recompute the mass from the shapes, so the
        // configured total has to be put back afterwards.
        ApplyMass();
    }
}

void Rigidbody2D::SetMass(float mass)
{
    _mass = mass;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale)
{
    _gravityScale = scale;
    if (b2Body* b = _body.body)
        b->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDrag(float drag)
{
    // Negative damping would speed the body up, so it is cut to 0.
    _linearDrag = std::max(0.0f, drag);
    if (b2Body* b = _body.body)
        b->SetLinearDamping(_linearDrag);
}

void Rigidbody2D::SetAngularDrag(float drag)
{
    _angularDrag = std::max(0.0f, drag);
    if (b2Body* b = _body.body)
        b->SetAngularDamping(_angularDrag);
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode)
{
    _detection = mode;
    if (b2Body* b = _body.body)
        b->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vec2 Rigidbody2D::Velocity() const
{
    return _body.body ? FromB2(_body.body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::SetVelocity(const Vec2& velocity)
{
    // Only one side is written: with a live body the stored velocity stays as it was.
    if (b2Body* b = _body.body)
        b->SetLinearVelocity(ToB2(velocity));
    else
        _velocity = velocity;
}

float Rigidbody2D::AngularVelocity() const
{
    return _body.body ? glm::degrees(_body.body->GetAngularVelocity()) : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (b2Body* b = _body.body)
        b->SetAngularVelocity(glm::radians(degreesPerSecond));
    else
        _angularVelocity = degreesPerSecond;
}

Vec2 Rigidbody2D::Position() const
{
    if (_body.body)
        return FromB2(_body.body->GetPosition());
    const Vec3 p = GetTransform().Position();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const
{
    return _body.body ? glm::degrees(_body.body->GetAngle())
                      : glm::degrees(PlanarAngle(GetTransform().Rotation()));
}

void Rigidbody2D::AddForce(const Vec2& force, ForceMode2D mode)
{
    b2Body* b = _body.body;
    if (!b)
        return;
    // An impulse changes the velocity at once, while a force acts over the next step. The true
    // argument wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        b->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(const Vec2& force, const Vec2& position, ForceMode2D mode)
{
    b2Body* b = _body.body;
    if (!b)
        return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
    else
        b->ApplyForce(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    b2Body* b = _body.body;
    if (!b)
        return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyAngularImpulse(torque, true);
    else
        b->ApplyTorque(torque, true);
}

void Rigidbody2D::ApplyMass()
{
    b2Body* b = _body.body;
    if (!b || b->GetType() != b2_dynamicBody)
        return;
    // The shapes give the centre and the spread of the mass; the total is ours.
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    const float mass = std::max(_mass, kMinimumMass);
    // Inertia grows in proportion to mass for the same shape: if the shapes give mass 2 and
    // inertia 3, a set mass of 4 makes the inertia 6. The check avoids dividing by zero when the
    // shapes give no mass.
    if (data.mass > 0.0f)
        data.I *= mass / data.mass;
    data.mass = mass;
    b->SetMassData(&data);
}
} // namespace gm
