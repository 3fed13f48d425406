#include "enemies/Watershark.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "run/PlayableCharacter.h"

namespace gm
{
void Watershark::Awake()
{
    if (!Explosion)
        return;
    GameObject& explosion = GetScene().Instantiate(*Explosion);
    explosion.SetActive(false);
    _explosion = explosion;
    _explosionAnimator = explosion.GetComponent<Animator>();
}

void Watershark::OnDestroy()
{
    if (GameObject* explosion = _explosion.Get())
        GetScene().Destroy(*explosion);
}

void Watershark::OnTriggerEnter2D(Collider2D& other)
{
    // A touch on a child collider of the hero counts as a touch on the hero.
    Rigidbody2D* body = other.AttachedRigidbody();
    const GameObject& toucher = body ? body->GetGameObject() : other.GetGameObject();
    if (!toucher.CompareTag("Player") || !toucher.GetComponent<PlayableCharacter>() ||
        !GetGameObject().ActiveInHierarchy())
        return;
    if (GameObject* explosion = _explosion.Get())
    {
        Vec3 at = GetTransform().Position();
        Bounds bounds;
        if (const Renderer* renderer = GetComponent<Renderer>(); renderer && renderer->GetWorldBounds(bounds))
            at = Vec3(bounds.Min().x, bounds.center.y, 0.0f);
        else
            at.z = 0.0f;
        // Switched off first, so a second touch before the last blast ended starts it anew.
        explosion->SetActive(false);
        explosion->GetTransform().SetPosition(at);
        explosion->SetActive(true);
        if (Animator* animator = _explosionAnimator.Get())
            animator->SetBool("Explode", true);
    }
    GetGameObject().SetActive(false);
}
} // namespace gm
