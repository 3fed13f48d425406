#pragma once

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace gm
{
class DamageSource;
class Rigidbody2D;

// Base of every runner character (the hero derives from it): its start position, grounding,
// death bounds test and the action operations the input manager calls.
class PlayableCharacter : public Component
{
public:
    bool UseDefaultMecanim = true;
    bool ShouldResetPosition = true;
    float ResetPositionSpeed = 0.5f;
    float DistanceToTheGround = -1.0f;
    float GroundDistanceTolerance = 0.05f;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    virtual void Initialize();
    virtual void SetInitialPosition(const Vec3& position);
    Vec3 InitialPosition() const { return _initialPosition; }
    // Two rays straight down from the bottom corners of the character's bounds, against the
    // "Ground" layer only: the nearer hit is the distance, -1 when neither ray finds ground.
    virtual void ComputeDistanceToTheGround();
    // Grounded up to half the character's height plus the tolerance above the ground, since
    // the rays start at the bottom corners. `bounds` are those the rays were cast from.
    virtual bool DetermineIfGroudedConditionsAreMet(const Bounds& bounds) const;
    virtual void CheckDeathConditions();
    // Bounds of the character's collider, else of its renderer (whatever else answers bounds).
    virtual Bounds GetPlayableCharacterBounds() const;
    virtual void UpdateAnimator();
    virtual void UpdateAllMecanimAnimators();
    // On the ground, pulls the body back toward the x it was created at (gain ResetPositionSpeed).
    virtual void ResetPosition();
    virtual void Disable();
    // Destroys the character's object; the hero overrides it and calls this last.
    virtual void Die(const DamageSource* source);
    // Switch the character's colliders off and on.
    virtual void DisableCollisions();
    virtual void EnableCollisions();
    // The start of an infection death; the runner base has none, the hero has one.
    virtual void DieByInfection() {}
    // What the HUD's health gauge shows; false for a character without health.
    virtual bool GetHealth(float& /*health*/, float& /*totalHealth*/) const { return false; }
    // What the first-run hints watch: the lift pushing now, and the aim's height (local units).
    virtual bool IsLifting() const { return false; }
    virtual float AimHeight() const { return 0.0f; }

    // The fifteen actions: nothing in the base.
    virtual void MainActionStart() {}
    virtual void MainActionEnd() {}
    virtual void MainActionOngoing() {}
    virtual void DownStart() {}
    virtual void DownEnd() {}
    virtual void DownOngoing() {}
    virtual void UpStart() {}
    virtual void UpEnd() {}
    virtual void UpOngoing() {}
    virtual void LeftStart() {}
    virtual void LeftEnd() {}
    virtual void LeftOngoing() {}
    virtual void RightStart() {}
    virtual void RightEnd() {}
    virtual void RightOngoing() {}

    virtual void CollisionEnter(GameObject&) {}
    virtual void CollisionExit(GameObject&) {}
    virtual void TriggerEnter(GameObject&) {}
    virtual void TriggerExit(GameObject&) {}

    bool Grounded() const { return _grounded; }
    Rigidbody2D* Body() const { return _rigidbodyInterface.Get(); }

protected:
    void SetCollidersEnabled(bool enabled);

    Vec3 _initialPosition{0.0f};
    bool _grounded = false;
    Handle<Rigidbody2D> _rigidbodyInterface;
    float _distanceToTheGroundRaycastLength = 50.0f;
    Vec3 _raycastLeftOrigin{0.0f};
    Vec3 _raycastRightOrigin{0.0f};
};
} // namespace gm
