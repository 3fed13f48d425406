/*
 * Turns physics contacts into damage, both taken and dealt. Bullets, whether they collide or enter
 * as triggers, and the laser end in Hit, which plays the effects, lowers the health and calls Die
 * at zero. Other contacts go to Touch, which decides by HarmType whether this event counts and
 * then hurts the hero or a zombie. Die only deactivates the object, and OnEnable restores health
 * and damage for its next use.
 */
#include "enemies/Barricade.h"

#include "enemies/Zombie.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"
#include "weapons/Bullet.h"

namespace gm
{
void Barricade::OnEnable()
{
    _health = TotalHealth;
    _damage = DamageToPlayer;
}

void Barricade::OnCollisionEnter2D(const Collision2D& collision)
{
    GameObject& other = collision.GetGameObject();
    if (other.CompareTag("Bullet"))
    {
        const Bullet* bullet = other.GetComponent<Bullet>();
        // Fallback for a collision that reports no contacts: the barricade's own position and no
        // direction.
        Vec2 point(GetTransform().Position()), normal(0.0f);
        if (collision.ContactCount() > 0)
        {
            point = collision.GetContact(0).Point;
            normal = collision.GetContact(0).Normal;
        }
        // An object tagged Bullet without a Bullet component deals 0 damage but still sets off the
        // hit effects.
        BulletHit(bullet ? bullet->Damage : 0.0f, point, normal);
        return;
    }
    Touch(other, true);
}

void Barricade::OnCollisionStay2D(const Collision2D& collision)
{
    Touch(collision.GetGameObject(), false);
}

void Barricade::OnTriggerEnter2D(Collider2D& other)
{
    GameObject& go = other.GetGameObject();
    if (go.CompareTag("Bullet"))
    {
        const Bullet* bullet = go.GetComponent<Bullet>();
        // A trigger event carries no contact data, so the nearest point on the other collider
        // stands in for it and the normal is zero.
        BulletHit(bullet ? bullet->Damage : 0.0f, other.ClosestPoint(Vec2(GetTransform().Position())),
                  Vec2(0.0f));
        return;
    }
    Touch(go, true);
}

void Barricade::OnTriggerStay2D(Collider2D& other)
{
    Touch(other.GetGameObject(), false);
}

void Barricade::Touch(GameObject& other, bool begin)
{
    const bool once = HarmType == EHarmType::Once;
    // Once accepts only the beginning of a contact, and the other harm type only its continuation,
    // so no event is counted under both rules.
    if (begin != once)
        return;
    // Lasting contact treats the damage as a rate: 10 per second at a step of 0.02 s is 0.2 per
    // step. A zombie's share is divided further, so a single touch of 10 with the divisor 500
    // costs it 0.02.
    const float scale = once ? 1.0f : GetTime().FixedDeltaTime();
    if (other.CompareTag("Player"))
        HarmPlayer(_damage * scale);
    else if (other.CompareTag("Enemy") && DamageZombies)
        HarmZombie(other, _damage * scale / ZombieDamageDeadener);
}

void Barricade::BulletHit(float damage, const Vec2& point, const Vec2& normal)
{
    Hit(damage, point, normal);
}

void Barricade::LaserHit(float damage, const Vec2& point, const Vec2& normal)
{
    Hit(damage, point, normal);
}

// A kept source that is still playing is left alone, so rapid hits or lasting contact do not stack
// copies of the clip. The position matters only when a new source is made.
void Barricade::PlayReused(Handle<AudioSource>& source, const AudioClip* clip, const Vec3& at)
{
    if (!clip)
        return;
    if (AudioSource* kept = source.Get())
    {
        if (!kept->IsPlaying())
            kept->Play();
        return;
    }
    if (SoundManager* sound = SoundManager::Registered())
        source = sound->PlaySound(clip, at, false, false);
}

void Barricade::Hit(float damage, const Vec2& point, const Vec2& normal)
{
    // Moved off the surface along the normal; with a zero normal the effect sits at the point
    // itself.
    const Vec3 at(point + normal, 0.0f);
    PlayReused(_hitAudioSource, HitSound, at);
    if (HitVfx)
        if (VfxManager* vfx = VfxManager::Registered())
            vfx->SpawnHit(HitVfx, at, FromToRotation(Vec3(0.0f, 1.0f, 0.0f), Vec3(normal, 0.0f)), Vec3(0.0f),
                          &GetTransform());
    _health -= damage;
    if (_health <= 0.0f)
        Die();
}

void Barricade::HarmPlayer(float damage)
{
    // The hero comes from the GameManager, not from the touched object, so nothing happens when
    // none is registered or its player is not a Player.
    const GameManager* game = GameManager::Registered();
    Player* hero = game ? dynamic_cast<Player*>(game->SingletonPlayer.Get()) : nullptr;
    if (!hero)
        return;
    // Names the cause of the damage: lasers have their own source, and the other barricade types
    // share one.
    const DamageSource& source =
        BarricadeType == EBarricadeType::Laser ? DamageSource::SecurityLaser() : DamageSource::Barricade();
    hero->Hit(damage, &GetGameObject(), &source, Vec3(0.0f), false);
    PlayReused(_harmAudioSource, HarmSound, GetTransform().Position());
    if (PlayerHurtVfx)
        if (VfxManager* vfx = VfxManager::Registered())
            vfx->SpawnHit(PlayerHurtVfx, hero->GetTransform().Position(), Quat(1.0f, 0.0f, 0.0f, 0.0f),
                          hero->GetTransform().Forward(), &GetTransform());
}

void Barricade::HarmZombie(GameObject& go, float dmg)
{
    if (Zombie* zombie = go.GetComponent<Zombie>())
        zombie->BarricadeDamage(dmg);
}

void Barricade::Die()
{
    const Vec3 here = GetTransform().Position();
    if (BreakSound)
        if (SoundManager* sound = SoundManager::Registered())
            sound->PlaySound(BreakSound, here, false, false);
    if (ExplodeVfx)
        if (VfxManager* vfx = VfxManager::Registered())
            vfx->SpawnHit(ExplodeVfx, here, Quat(1.0f, 0.0f, 0.0f, 0.0f), GetTransform().Forward(),
                          &GetTransform());
    // Last, after the sound and effect have been started from the still active object.
    GetGameObject().SetActive(false);
}
} // namespace gm
