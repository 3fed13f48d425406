/*
 * Handles a pickup from switch-on to touch. Awake saves the body constraints and scroll direction,
 * a touch overwrites both, and OnEnable puts them back for the next life. The touch also counts
 * the pickup in the tally before running the overridable effect, sound and OnPickup steps.
 */
#include "world/Pickup.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "run/GameManager.h"
#include "world/MovingObject.h"
#include "world/WorldTally.h"

namespace gm
{
void Pickup::Awake()
{
    _rb = GetComponent<Rigidbody2D>();
    // Must be read before the first touch, which sets FreezeAll; a later reading would save the
    // frozen state as the original.
    if (Rigidbody2D* rb = _rb.Get())
        _originalConstraints = rb->Constraints();
    _movingObject = GetComponent<MovingObject>();
    if (MovingObject* m = _movingObject.Get())
        _movingDirection = m->Direction;
}

void Pickup::OnEnable()
{
    if (Rigidbody2D* rb = _rb.Get())
        rb->SetConstraints(_originalConstraints);
    if (MovingObject* m = _movingObject.Get())
        m->Direction = _movingDirection;
}

void Pickup::OnTriggerEnter2D(Collider2D& other)
{
    // A touch on a child collider of the hero counts as a touch on the hero.
    Rigidbody2D* body = other.AttachedRigidbody();
    const GameObject& toucher = body ? body->GetGameObject() : other.GetGameObject();
    // The active check ignores contacts that arrive after OnPickup has switched the object off.
    if (!toucher.CompareTag("Player") || !GetGameObject().ActiveInHierarchy())
        return;
    // Only the direction is zeroed; the speed stays, so restoring the direction is enough to
    // scroll again.
    if (MovingObject* m = _movingObject.Get())
        m->Direction = Vec3(0.0f);
    if (Rigidbody2D* rb = _rb.Get())
        rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    if (WorldTally* tally = WorldTally::Registered())
        tally->CountPickup(PickupType);
    SpawnVfx();
    PlaySound();
    // Comes last because the base version deactivates the object, whose transform the effect and
    // sound steps use.
    OnPickup();
}

void Pickup::OnPickup()
{
    GetGameObject().SetActive(false);
}

void Pickup::PlaySound()
{
    if (!PickupSound)
        return;
    if (SoundManager* sound = SoundManager::Registered())
        sound->PlaySound(PickupSound, GetTransform().Position(), false, false);
}

void Pickup::ShowVfx(const Template* effect)
{
    if (!effect)
        return;
    if (VfxManager* vfx = VfxManager::Registered())
        vfx->SpawnPickup(effect, GetTransform().Position(), Quat(1, 0, 0, 0), GetTransform().Forward(),
                         &GetTransform());
}

void Pickup::SpawnVfx()
{
    ShowVfx(PickupVfx);
}

Player* Pickup::HeroPlayer()
{
    const GameManager* game = GameManager::Registered();
    // The cast yields nullptr for a character that is not a Player, so callers must check the
    // result.
    return game ? dynamic_cast<Player*>(game->SingletonPlayer.Get()) : nullptr;
}
} // namespace gm
