// The hero's health and status effects: hits, healing, the health bar over it, the appearance,
// the infection, the two deaths, the boosts and being held by a zombie.
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "run/CameraBehavior.h"
#include "run/DamageSource.h"
#include "run/DamageTaken.h"
#include "run/GameManager.h"
#include "run/IRunHud.h"
#include "run/LevelManager.h"
#include "weapons/Bullet.h"
#include "weapons/BulletDamageSource.h"

#include <algorithm>

namespace gm
{
namespace
{
// Seconds.
constexpr float kHitVfxGap = 0.3f;
// The quaternion's w comes first, so this is no rotation.
const Quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

void PlayOnce(const AudioClip* clip, const Vec3& at)
{
    if (!clip)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(clip, at, false, false);
}

// Tiers count from 1: tier 1 is entry 0. A tier outside the list, such as 0, is ignored.
void SetActive(std::vector<Handle<GameObject>>& list, int tier, bool on)
{
    const int i = tier - 1;
    if (i >= 0 && i < static_cast<int>(list.size()))
        if (GameObject* o = list[static_cast<std::size_t>(i)].Get())
            o->SetActive(on);
}
} // namespace

float Player::Health() const
{
    std::lock_guard lock(HealthLocker);
    return _health;
}

void Player::SetHealth(float health)
{
    std::lock_guard lock(HealthLocker);
    _health = health;
}

// Both values are read under one lock, so they belong together even if ApplyHealthBoost, which
// changes both, runs on another thread.
bool Player::GetHealth(float& health, float& totalHealth) const
{
    std::lock_guard lock(HealthLocker);
    health = _health;
    totalHealth = TotalHealth;
    return true;
}

// Sound and effects come first and do not depend on health being lost. A hero still immune from
// its appearance flashes but gets no hit effect; one immune by a boost does not flash and may show
// the boost's own effect.
void Player::Hit(float damage, GameObject* /*source*/, const DamageSource* damageSource, const Vec3& position,
                 bool vomitHit)
{
    // Once a kill has been asked for, further hits of the same frame must not ask again (a
    // second "LifeLost" and revive screen).
    if (_dieStartedDamage || _killRequested)
        return;
    if (!_isInvincibleByBoost)
        StartRoutine(Flash());

    const Vec3 here = GetTransform().Position();
    if (HitSound)
    {
        // The source from the first hit is kept and played again only once it has gone quiet, so
        // quick hits neither stack nor restart the sound.
        if (!_hitAudioSource)
        {
            if (SoundManager* sound = SoundManager::Instance())
                _hitAudioSource = sound->PlaySound(HitSound, here, false, false);
        }
        else if (!_hitAudioSource->IsPlaying())
            _hitAudioSource->Play();
    }

    Vec3 at = position;
    if (at == Vec3(0.0f))
    {
        Random& random = GetEngine().GetRandom();
        // Drawn in two statements because C++ leaves the order of evaluating arguments open; this
        // way the first draw is surely x.
        const float r1 = random.Value();
        const float r2 = random.Value();
        at = here + Vec3(r1, r2, 0.0f);
    }

    const float now = GetTime().Now();
    // Limits how often the effect shows: of hits at 1.0, 1.2 and 1.35 s, only the first and last
    // get one. Damage is not held back by this.
    if (now - _lastHitVfxShownTime >= kHitVfxGap)
    {
        const Template* effect = nullptr;
        if (_isInvincibleByBoost)
        {
            if (_invincibleHitIndex >= 0 && _invincibleHitIndex < static_cast<int>(InvincibleHitVfx.size()))
                effect = InvincibleHitVfx[static_cast<std::size_t>(_invincibleHitIndex)];
        }
        else if (!_isInvincible)
            effect = vomitHit ? VomitHitVfx : HitVfx;
        if (effect)
            if (VfxManager* vfx = VfxManager::Registered())
                vfx->SpawnHit(effect, at, kIdentity, Vec3(0.0f, 0.0f, 1.0f), &GetTransform());
        _lastHitVfxShownTime = now;
    }

    {
        // The lock is still held when KillCharacter is called, and Die takes it again, so the
        // mutex has to be recursive.
        std::lock_guard lock(HealthLocker);
        if (!_dieStarted && !_isInvincible && !_isInvincibleByBoost)
        {
            _health -= damage;
            if (DamageTaken* taken = DamageTaken::Instance())
                taken->Record(damageSource, damage);
        }
        if (_health < 0.0f)
        {
            PlayOnce(_grounded ? DieRunSound : DieFlySound, here);
            // Set before the call, so that a hit coming back in from the kill returns at the top.
            _killRequested = true;
            if (LevelManager* level = LevelManager::Registered())
                level->KillCharacter(*this, damageSource);
        }
    }
    if (IRunHud* hud = IRunHud::Current())
        hud->RefreshPlayerHealth();
}

Routine Player::Flash()
{
    const float now = GetTime().Now();
    // The bar's clock restarts only after its fade-in and stay are over. With 0.2 s and 1 s, a hit
    // 0.5 s after the last restart leaves the bar fully shown, where a restart would drop it back
    // to transparent. The very low starting value of _lastHitTime lets the first hit through.
    if (now > _lastHitTime + HealthBarFadeIn + HealthBarStay)
    {
        _lastHitTime = now;
        if (SyncShakeWithHealthBar)
            Shake();
    }
    // Without the sync, every flash shakes, however close together they come.
    if (!SyncShakeWithHealthBar)
        Shake();
    if (Renderer* mesh = PlayerMeshRenderer.Get())
        mesh->SetPropertyBlock(_mpbHitVfx);
    co_await WaitForSeconds(HitVfxStayTime);
    // The handle is resolved again because the renderer may have gone during the wait.
    if (Renderer* mesh = PlayerMeshRenderer.Get())
        mesh->SetPropertyBlock(_mpbClear);
}

void Player::Shake()
{
    if (CameraBehavior* cam = _cam.Get(); cam && ShakeOnDamage)
        cam->Shake(ShakeStrength);
}

void Player::OnPickupHealth(float amount)
{
    // Unlike a hit, healing restarts the bar's clock without looking at how long it has been
    // shown.
    _lastHitTime = GetTime().Now();
    if (Animator* animator = HealthBarAnimator.Get())
        animator->SetTrigger("Healed");
    {
        std::lock_guard lock(HealthLocker);
        // Healing stops at the total: 90 plus 25 out of 100 gives 100.
        _health = std::min(TotalHealth, _health + amount);
    }
}

// With 0.2, 1 and 1 s, the opacity is 0.5 at t = 0.1, 1 at 0.7, 0.5 at 1.7 and 0 from 2.2 on. Each
// phase includes its start but not its end, so they never overlap, and a phase of length 0 is
// skipped before its division could be by zero.
float Player::HealthBarOpacity(float t, float fadeIn, float stay, float fadeOut)
{
    const float F = fadeIn, S = stay, O = fadeOut;
    float opacity = 0.0f;
    if (t >= 0.0f && t < F)
        opacity = std::max(opacity, Clamp01(t / F));
    if (t >= F && t < F + S)
        opacity = std::max(opacity, 1.0f);
    if (t >= F + S && t < F + S + O)
        opacity = std::max(opacity, Clamp01(1.0f - (t - F - S) / O));
    return opacity;
}

void Player::UpdateHealthBar()
{
    if (GameObject* canvas = HealthBarCanvas.Get())
    {
        Vec3 p = canvas->GetTransform().LocalPosition();
        p.y = _grounded ? HealthBarOffsetGround : HealthBarOffsetFly;
        canvas->GetTransform().SetLocalPosition(p);
    }
    // The clamp is needed because the last hit can take the health below zero, which would flip
    // the filler.
    const float fill = TotalHealth != 0.0f ? std::clamp(Health() / TotalHealth, 0.0f, 1.0f) : 0.0f;
    const float opacity =
        HealthBarOpacity(GetTime().Now() - _lastHitTime, HealthBarFadeIn, HealthBarStay, HealthBarFadeOut);
    if (SpriteRenderer* filler = HealthBarFiller.Get())
    {
        // The filler shrinks toward its left end.
        Transform& t = filler->GetTransform();
        const float width = filler->Size.x;
        t.SetLocalScale(Vec3(fill, 1.0f, 1.0f));
        Vec3 p = t.LocalPosition();
        // Scaling works about the sprite's middle, so the filler moves left by half the width it
        // lost. With width 2 and fill 0.25 it is 0.5 wide and sits at -0.75, so its left end stays
        // at -1.
        p.x = -(1.0f - fill) * width * 0.5f;
        t.SetLocalPosition(p);
        filler->Color.a = opacity;
    }
    if (SpriteRenderer* border = HealthBarBorder.Get())
        border->Color.a = opacity;
}

// Goes ahead on the first call, and again while the effect exists but is switched off. Once Appear
// has destroyed the effect, later calls return at once.
void Player::UpdateAppearance()
{
    GameObject* vfx = ReviveVfx.Get();
    // A dying hero has switched its effect off for good.
    if (_dieStartedDamage || (_appeared && !(vfx && !vfx->ActiveSelf())))
        return;
    _appeared = true;
    if (!vfx)
    {
        // Without an effect to fade in through, the hero shows and can be hurt at once.
        if (Renderer* mesh = PlayerMeshRenderer.Get())
            mesh->SetEnabled(true);
        _isInvincible = false;
        return;
    }
    vfx->SetActive(true);
    PlayOnce(ReviveSound, GetTransform().Position());
    const ParticleSystem* particles = vfx->GetComponent<ParticleSystem>();
    // An effect without a particle system counts as 0 s long, but still goes through Appear, which
    // shows the hero and ends the immunity.
    StartRoutine(Appear(particles ? particles->Main.Duration : 0.0f));
}

// For an effect of 2 s the hero becomes visible after 1 s and can be hurt after 2 s, so it is not
// hurt while unseen.
Routine Player::Appear(float duration)
{
    co_await WaitForSeconds(duration * 0.5f);
    if (Renderer* mesh = PlayerMeshRenderer.Get())
        mesh->SetEnabled(true);
    co_await WaitForSeconds(duration * 0.5f);
    _isInvincible = false;
    if (GameObject* vfx = ReviveVfx.Get())
        GetScene().Destroy(*vfx);
}

void Player::DieByInfection()
{
    if (_dieStarted)
        return;
    // From here on Hit takes no more health. Die has its own mark, so the kill at the end of
    // DieRoutine still gets through.
    _dieStarted = true;
    if (SkeletonAnimation)
    {
        const Rigidbody2D* body = Body();
        const bool still = body && glm::length(body->Velocity()) == 0.0f;
        // The running death needs a hero on the ground with a speed of exactly zero; one that
        // moves, or has no body, gets the flying one.
        PlayAnimation(still && _grounded ? DieRunningAnimation : DieFlyingAnimation, false);
    }
    StartRoutine(DieRoutine(&DamageSource::Infection()));
}

// The managers are looked up anew after each wait, since they may be gone by then.
Routine Player::DieRoutine(const DamageSource* source)
{
    if (GameManager* game = GameManager::Registered())
        game->DamageSource = source;
    co_await WaitForSeconds(1.0f);
    if (GameManager* game = GameManager::Registered())
        game->MovingPausedDying = true;
    co_await WaitForSeconds(1.5f);
    if (GameManager* game = GameManager::Registered())
        game->MovingPausedDying = false;
    // The hero may have died another way during the 2.5 s, and must not be killed twice.
    if (LevelManager* level = LevelManager::Registered(); level && !_dieStartedDamage)
        level->KillCharacter(*this, source);
}

// Runs once per hero. It undoes what would outlast the hero, the turbo speed and the infection's
// halt, before the base class takes over.
void Player::Die(const DamageSource* source)
{
    if (_dieStartedDamage)
        return;
    _dieStartedDamage = true;
    if (GameObject* vfx = ReviveVfx.Get())
        vfx->SetActive(false);
    LevelManager* level = LevelManager::Registered();
    if (_isSpeedBoostActive && level)
    {
        level->SetSpeed(_previousSpeed);
        _isTurboSpeeding = false;
    }
    _isSpeedBoostActive = false;
    if (GameManager* game = GameManager::Registered())
    {
        game->DamageSource = source;
        // A death by the bounds during the infection halt must not leave the world halted.
        if (_dieStarted)
            game->MovingPausedDying = false;
    }
    {
        std::lock_guard lock(HealthLocker);
        // Has to come before the health is zeroed below, or every death would explode. A hero that
        // dies of infection with health left gets no explosion.
        if (_health <= 0.0f && ExplosionVfx)
            if (VfxManager* vfx = VfxManager::Registered())
            {
                const float r = GetEngine().GetRandom().Value();
                vfx->SpawnHit(ExplosionVfx, GetTransform().Position() + Vec3(3.0f, r, 0.0f), kIdentity,
                              Vec3(0.0f, 0.0f, 1.0f), &GetTransform());
            }
        _health = 0.0f;
    }
    RefreshHud();
    PlayableCharacter::Die(source);
}

void Player::ApplySpeedBoost(int tier, int totalMeters)
{
    SetActive(SpeedVfx, tier, true);
    LevelManager* level = LevelManager::Registered();
    // Read before SetSpeed, or the boost would end by restoring the turbo speed.
    _previousSpeed = level ? level->Speed : 0.0f;
    _isTurboSpeeding = true;
    _isSpeedBoostActive = true;
    _isInvincibleByBoost = true;
    if (level)
        level->SetSpeed(TurboSpeed);
    StartRoutine(SpeedBoostRoutine(tier, totalMeters));
}

Routine Player::SpeedBoostRoutine(int tier, int totalMeters)
{
    // Compared with the distance of the whole run, not of the boost: picked up at 300 with
    // totalMeters 500, it lasts for another 200. Because of the wait it can run on for up to about
    // a second past the mark. A level manager that is gone ends it too.
    while (LevelManager::Registered() &&
           LevelManager::Registered()->DistanceTraveled < static_cast<float>(totalMeters))
        co_await WaitForSeconds(1.0f);
    _isSpeedBoostActive = false;
    if (LevelManager* level = LevelManager::Registered())
        level->SetSpeed(_previousSpeed);
    _isTurboSpeeding = false;
    _isInvincibleByBoost = false;
    SetActive(SpeedVfx, tier, false);
}

void Player::ApplyInvincibleBoost(int tier, float totalSeconds)
{
    SetActive(InvincibleVfx, tier, true);
    // Picks the entry of InvincibleHitVfx that Hit shows while the boost lasts.
    _invincibleHitIndex = tier - 1;
    _isInvincibleByBoost = true;
    StartRoutine(InvincibleBoostRoutine(tier, totalSeconds));
}

Routine Player::InvincibleBoostRoutine(int tier, float totalSeconds)
{
    co_await WaitForSeconds(totalSeconds);
    _isInvincibleByBoost = false;
    SetActive(InvincibleVfx, tier, false);
}

// Raises the total and heals fully. Boosts multiply: from 100, two of 0.5 give 150 and then 225.
void Player::ApplyHealthBoost(float multiplierAdditional)
{
    std::lock_guard lock(HealthLocker);
    TotalHealth = TotalHealth * (1.0f + multiplierAdditional);
    _health = TotalHealth;
}

void Player::ApplyTimeBoost(float additionalSeconds)
{
    if (GameManager* game = GameManager::Registered())
    {
        game->TotalSeconds += additionalSeconds;
        game->ChangeTimeLeft(additionalSeconds);
    }
}

// Test and mark happen under one lock, so of several callers just one gets true until Ungrab.
// Ungrab does not check who calls it; only the one that got true should.
bool Player::Grab()
{
    std::lock_guard lock(GrabLocker);
    if (_isGrabbed)
        return false;
    _isGrabbed = true;
    return true;
}

void Player::Ungrab()
{
    std::lock_guard lock(GrabLocker);
    _isGrabbed = false;
}

bool Player::AnyGrabbed() const
{
    std::lock_guard lock(GrabLocker);
    return _isGrabbed;
}

void Player::OnCollisionEnter2D(const Collision2D& collision)
{
    GameObject& other = collision.GetGameObject();
    if (!other.CompareTag("EnemyBullet"))
    {
        PlayableCharacter::OnCollisionEnter2D(collision);
        return;
    }
    const Bullet* bullet = other.GetComponent<Bullet>();
    const BulletDamageSource* from = other.GetComponent<BulletDamageSource>();
    // Without a contact this stays (0, 0, 0), which Hit takes as no known position.
    Vec3 point(0.0f);
    if (collision.ContactCount() > 0)
    {
        const ContactPoint2D& c = collision.GetContact(0);
        // Moves the point off the surface by the length of the normal: contact (2, 1) with normal
        // (-1, 0) gives (1, 1).
        point = Vec3(c.Point + c.Normal, 0.0f);
    }
    // An object tagged as a bullet but lacking the Bullet component still counts as a hit, with
    // sound and flash but 0 damage.
    Hit(bullet ? bullet->Damage : 0.0f, nullptr, from ? &from->GetSource() : nullptr, point, false);
}
} // namespace gm
