#pragma once

#include "platform/Math.h"
#include "platform/core/EventBus.h"
#include "platform/core/Handle.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "run/PlayableCharacter.h"
#include "weapons/IWeaponHolder.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace gm
{
class Animator;
class AudioClip;
class AudioSource;
class CameraBehavior;
class Collider2D;
class Renderer;
class SkeletonAnimation;
class SpriteRenderer;
class TrackEntry;
struct EventData;
struct Template;
struct Weapon;

// The hero: a security robot with a jet pack. It runs at a fixed x while the world scrolls;
// holding the lift pushes it up, releasing glides and falls. It takes hits, heals, carries
// boosts, can be held by a zombie, dies by damage or by infection, aims with the right half of
// the screen and fires the current weapon in bursts on its own.
//
// Made hidden, immune and kinematic; "GameStart" (or being switched on while a run is already
// going) makes its body dynamic, and its appearance effect shows it and ends the immunity.
class Player : public PlayableCharacter, public IWeaponHolder, public IGameEventListener
{
public:
    // The weapon last chosen, kept by name and tier across heroes of one game scene (a revive
    // hands it back). Cleared when a game scene is built and by the result panel.
    struct WeaponChoice
    {
        std::string WeaponName;
        int WeaponTier = 1;
    };
    static std::optional<WeaponChoice> LastUsedWeapon;

    // Guard the held mark and the health. Re-entrant: a kill from a hit comes back into them.
    static std::recursive_mutex GrabLocker;
    static std::recursive_mutex HealthLocker;

    float TotalHealth = 100.0f;
    float HealthBarFadeIn = 0.2f;
    float HealthBarStay = 1.0f;
    float HealthBarFadeOut = 1.0f;
    float TurboSpeed = 20.0f;
    // Units of force (per second of holding); the body's mass and gravity are the template's.
    float ImpulseForce = 0.0f;
    float GlideUpForce = 0.0f;
    float GlideSeconds = 0.0f;
    // The cap on the body's whole speed, not only its upward part.
    float UpSpeedCap = 0.0f;
    // Local units the aim point moves per screen height dragged.
    float AimSwipeSpeed = 3.0f;
    const AudioClip* HitSound = nullptr;
    const AudioClip* DieFlySound = nullptr;
    const AudioClip* DieRunSound = nullptr;
    const AudioClip* ReviveSound = nullptr;
    const AudioClip* ImpulseSound = nullptr;
    const AudioClip* FootstepSound = nullptr;
    // A child with a particle system, played once when the hero appears.
    Handle<GameObject> ReviveVfx;
    const Template* ExplosionVfx = nullptr;
    const Template* HitVfx = nullptr;
    const Template* VomitHitVfx = nullptr;
    bool ShakeOnDamage = false;
    bool SyncShakeWithHealthBar = false;
    // Intensity, duration, decay.
    Vec3 ShakeStrength{1.5f, 0.5f, 1.0f};
    float HitVfxTransparency = 0.5f;
    float HitVfxStayTime = 0.05f;
    std::string DieRunningAnimation;
    std::string DieFlyingAnimation;
    std::string IdleAnimation;
    std::string LandingAnimation;
    std::string RunAnimationDefault;
    std::string FlyAnimationDefault;
    std::string FootstepEvent;
    std::string LandedEvent;
    Vec2 ColliderOffsetGround{0.0f};
    Vec2 ColliderOffsetFly{0.0f};
    // The small health bar over the hero (world sprites; the filler is scaled along x).
    Handle<SpriteRenderer> HealthBarBorder;
    Handle<SpriteRenderer> HealthBarFiller;
    Handle<Animator> HealthBarAnimator;
    Handle<GameObject> HealthBarCanvas;
    float HealthBarOffsetGround = 0.0f;
    float HealthBarOffsetFly = 0.0f;
    Handle<Renderer> PlayerMeshRenderer;
    Handle<gm::SkeletonAnimation> SkeletonAnimation;
    // The skeleton's bone turned with WeaponTransform, so the drawn arm points where the gun aims.
    std::string ArmBoneName;
    Handle<GameObject> WeaponTransform;
    Handle<GameObject> GunPoint;
    Handle<GameObject> BulletHolder;
    // Siblings of AimPoint; only their local y is used, as the limits of the aim.
    Handle<GameObject> AimMax;
    Handle<GameObject> AimPoint;
    Handle<GameObject> AimMin;
    Handle<GameObject> GrabPoint;
    Vec3 InfectionStart{0.0f};
    Vec3 InfectionEnd{0.0f};
    Handle<GameObject> InfectionMask;
    std::vector<Handle<GameObject>> ImpulseVfx;
    std::vector<Handle<GameObject>> ImpulseAnchors;
    // Indexed by boost tier - 1.
    std::vector<Handle<GameObject>> InvincibleVfx;
    std::vector<Handle<GameObject>> SpeedVfx;
    std::vector<const Template*> InvincibleHitVfx;

    float Health() const;
    bool IsTurboSpeeding() const { return _isTurboSpeeding; }
    Weapon* CurrentWeapon() const { return _currentWeapon; }

    // Engine hooks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnGameEvent(std::string_view eventName) override;

    // Movement.
    void LeftStart() override;
    void LeftEnd() override;
    void LeftOngoing() override {}
    bool IsGrounded() const { return _grounded; }
    // The body stops being kinematic: it falls and can be pushed.
    void GameStart();
    void ChangeColliderPosition(bool isGrounded);
    void HandleAnimationEvent(TrackEntry& entry, const EventData& event);
    void Footstep();
    void Landed();
    void Impulse();
    void PlayImpulseSound();
    void StopImpulseSound();
    bool IsImpulsing() const { return _impulsing; }
    bool IsLifting() const override { return _impulsing; }
    float AimHeight() const override;

    // Health and status effects. `source` is the attacker, for information (may be null); a
    // `position` of (0, 0, 0) means somewhere near the hero. Ignored once dying has begun.
    void Hit(float damage, GameObject* source, const DamageSource* damageSource, const Vec3& position,
             bool vomitHit);
    void OnPickupHealth(float amount);
    // Once: the death animation, the world halted 1 s later, the kill 1.5 s after that.
    void DieByInfection() override;
    void Die(const DamageSource* source) override;
    // Until the run's distance reaches `totalMeters` (checked once a second).
    void ApplySpeedBoost(int tier, int totalMeters);
    void ApplyInvincibleBoost(int tier, float totalSeconds);
    void ApplyHealthBoost(float multiplierAdditional);
    void ApplyTimeBoost(float additionalSeconds);
    // False when already held.
    bool Grab();
    void Ungrab();
    bool AnyGrabbed() const;
    bool GetHealth(float& health, float& totalHealth) const override;
    bool IsDying() const { return _dieStarted || _dieStartedDamage; }
    bool IsInvincible() const { return _isInvincible || _isInvincibleByBoost; }
    // 0 to 1 over the fade-in, stay and fade-out after the last shown change, t seconds later.
    static float HealthBarOpacity(float t, float fadeIn, float stay, float fadeOut);

    // Aiming and firing.
    void RightStart() override;
    void RightEnd() override;
    void RightHold();
    void CheckFireConditions();
    Routine DelayedFire(float time);
    void FireSingle();
    void ChangeWeapon(const std::string& weaponName, int forceTier) override;
    // A fresh hero already holds the default weapon, so restoring it at tier 1 must not count
    // as picking up the weapon held.
    void RestoreWeapon(const std::string& weaponName, int tier) override;
    int ShotsFired() const { return _shotsFired; }

private:
    void RefreshHud();
    void AimWeapon();
    void PoseArm();
    void UpdateAnimation();
    const std::string& FlyAnimation() const;
    const std::string& RunAnimation() const;
    void PlayAnimation(const std::string& name, bool loop);
    void SetImpulseVfx(bool on);
    void UpdateHealthBar();
    void UpdateAppearance();
    Routine Appear(float duration);
    Routine Flash();
    Routine DieRoutine(const DamageSource* source);
    Routine SpeedBoostRoutine(int tier, int totalMeters);
    Routine InvincibleBoostRoutine(int tier, float totalSeconds);
    void Shake();
    void SetHealth(float health);
    void ApplySkin();
    void TakeWeapon(const std::string& weaponName, int tier);

    float _health = 0.0f;
    bool _isTurboSpeeding = false;
    Weapon* _currentWeapon = nullptr;
    Handle<Collider2D> _collider;
    Handle<CameraBehavior> _cam;
    bool _dieStarted = false;
    bool _dieStartedDamage = false;
    bool _killRequested = false;
    float _lastHitTime = -3.4028235e38f;
    bool _impulsing = false;
    bool _impulseVfxOn = true;
    float _glideStartTime = 0.0f;
    float _currentGlideUpForce = 0.0f;
    bool _isGrabbed = false;
    bool _shouldPlayLandingAnimation = false;
    bool _finishedPlayingLandingAnimation = false;
    float _lastFireTime = 0.0f;
    float _previousSpeed = 0.0f;
    bool _isSpeedBoostActive = false;
    int _invincibleHitIndex = 0;
    bool _isInvincibleByBoost = false;
    bool _isInvincible = false;
    float _touchStartRight = 0.0f;
    bool _touchRightStarted = false;
    Vec3 _touchRightStartAimPoint{0.0f};
    float _lastHitVfxShownTime = 0.0f;
    MaterialPropertyBlock _mpbHitVfx;
    MaterialPropertyBlock _mpbClear;
    Handle<AudioSource> _impulseAudioSource;
    Handle<AudioSource> _hitAudioSource;
    bool _appeared = false;
    bool _gameStarted = false;
    int _shotsFired = 0;
    int _animationEventKey = 0;
};
} // namespace gm
