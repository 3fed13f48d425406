#pragma once

#include "enemies/IHeadAttack.h"
#include "enemies/Zombie.h"

#include <string>

namespace gm
{
class Player;

// The blue zombie. Drawn on each enabling: it grabs the hero and clings on (frozen, the
// hero held until the zombie dies or goes), or throws its own head, which strikes once. While
// the hero is already held every blue zombie throws its head. A missed grab or a finished
// toss leaves it spent, without a kill.
//
// The zombie remembers the hero it grabbed: once that hero is gone (dead, a new one revived)
// the grab counts as released, so it neither snaps onto the new hero nor lets go of a grab
// another zombie made since, and it lets go: back to walking with the world, unfrozen, no
// longer attacking.
//
// A grab draws it behind the hero and its death at order 0; every enabling puts back the order
// its template gave it, or a reused copy would be drawn behind splats and barricades for good.
class BlueZombie : public Zombie, public IHeadAttack
{
public:
    std::string SpecialAttackAnimation;
    std::string GrabMissedAnimation;
    // The point that must meet the hero's GrabPoint.
    Handle<GameObject> GrabAnchor;
    // Drawn behind the hero (sorting order -1) while grabbing.
    Handle<Renderer> Mesh;
    float SpecialAttackDamage = 0.0f;
    float SpecialAttackDistance = 0.0f;
    const AudioClip* GrappleAttackSound = nullptr;
    const AudioClip* HeadTossAttackSound = nullptr;

    // This zombie throws its head: drawn so, or the hero is already held.
    bool DoSpecialAttack() const;
    bool IsSpecialAttackWithinAttackDistance();
    void HeadAttack() override;
    virtual Routine SetDead(float sec);
    virtual Routine PauseAnimation(float sec);

    bool ShouldAttack() override;
    void DoAttackAction() override;
    void Die() override;
    void OnEnemyDie() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    bool IsGrabbing() const { return _isGrabbing; }
    bool IsHolding() const { return _isGrabbed; }
    bool IsThrowingHead() const { return _isThrowingHead; }

protected:
    void OnAnimationComplete(int kind) override;

private:
    // The hero this zombie holds (or reaches for), if it is still the current one.
    Player* GrabbedHero() const;
    // Lets the grabbed hero go, if it is still the current one.
    void ReleaseGrabbedHero();
    void MakeKinematic();
    // The hero it held is gone: it walks on with the world.
    void LetGoOfLostHero();
    Vec3 GrabAnchorPosition() const;

    bool _doSpecialAttack = false;
    bool _isGrabbing = false;
    bool _isGrabbed = false;
    bool _isThrowingHead = false;
    bool _doneHeadAttack = false;
    Handle<Player> _grabbedHero;
    // The grab was made on a hero (a grab with no hero about ends as a missed one).
    bool _grabbedAHero = false;
    int _meshSortingOrder = 0;
};
} // namespace gm
