#pragma once

#include "platform/Math.h"

#include <cstddef>
#include <span>

namespace gm
{
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point of a 2D contact, in world units.
struct ContactPoint2D
{
    Vec2 Point{0.0f};
    // Unit normal pointing from the collider that was touched toward the one receiving the
    // callback (so a hero standing on the ground reads an upward normal).
    Vec2 Normal{0.0f};
    // Negative while the shapes overlap.
    float Separation = 0.0f;
};

// What a collision callback receives. Valid for the call only.
struct Collision2D
{
    // The collider that was touched (the other one).
    Collider2D* Collider = nullptr;
    // The receiver's own collider.
    Collider2D* OtherCollider = nullptr;
    // The touched collider's body, if it has one.
    Rigidbody2D* Rigidbody = nullptr;
    // The touched body's velocity minus the receiver's, after the step.
    Vec2 RelativeVelocity{0.0f};
    // Empty in exit callbacks.
    std::span<const ContactPoint2D> Contacts;

    // The touched body's object, or the touched collider's when it has no body (so a hit on
    // a child hitbox reads as a hit on the body that carries it).
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    std::size_t ContactCount() const { return Contacts.size(); }
    const ContactPoint2D& GetContact(std::size_t index) const { return Contacts[index]; }
};
} // namespace gm
