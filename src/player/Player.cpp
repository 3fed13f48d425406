// The hero's life and movement: creation, the per-frame order, lift, glide, the speed cap,
// the jet pack's flames and sound, footsteps and the choice of animation.
#include "player/Player.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/SoundManager.h"
#include "run/CameraBehavior.h"
#include "run/GameManager.h"
#include "run/IRunHud.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <algorithm>
#include <cmath>

namespace gm
{
// Static, so the choice and the two locks are shared by all heroes and outlast each one.
std::optional<Player::WeaponChoice> Player::LastUsedWeapon;
std::recursive_mutex Player::GrabLocker;
std::recursive_mutex Player::HealthLocker;

namespace
{
// False when no manager is registered, which also blocks lifts and footsteps.
bool InProgress()
{
    const GameManager* game = GameManager::Registered();
    return game && game->Status == GameManager::GameStatus::GameInProgress;
}

bool WorldHaltedByDying()
{
    const GameManager* game = GameManager::Registered();
    return game && game->MovingPausedDying;
}
} // namespace

void Player::Awake()
{
    GameManager* game = GameManager::Instance();
    game->SingletonPlayer = Handle<PlayableCharacter>(this);
    game->DamageSource = nullptr;

    if (Renderer* mesh = PlayerMeshRenderer.Get())
        mesh->SetEnabled(false);
    _isInvincible = true;
    if (GameObject* vfx = ReviveVfx.Get())
        vfx->SetActive(false);

    _collider = GetComponent<Collider2D>();
    if (Camera* main = Camera::Main())
        _cam = main->GetComponent<CameraBehavior>();

    _mpbHitVfx.SetFloat("_FillPhase", HitVfxTransparency);
    _mpbClear.Clear();

    PlayableCharacter::Awake();
    // Held kinematic so the physics does not drop the hero before GameStart makes the body
    // dynamic.
    if (Rigidbody2D* body = Body())
        body->SetBodyType(RigidbodyType2D::Kinematic);

    if (WeaponManager* weapons = WeaponManager::Registered())
        _currentWeapon = weapons->DefaultWeapon();

    if (gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get(); skeleton && skeleton->HasSkeleton())
    {
        ApplySkin();
        _animationEventKey = skeleton->State().Event.Add([this](TrackEntry& entry, const EventData& event)
                                                         { HandleAnimationEvent(entry, event); });
    }
}

void Player::Start()
{
    for (SpriteRenderer* bar : {HealthBarBorder.Get(), HealthBarFiller.Get()})
        if (bar)
            bar->Color.a = 0.0f;
}

void Player::OnEnable()
{
    GetEngine().Events().Subscribe(*this);
    {
        // The lock covers only the write; the HUD refresh comes after it, so it can show the
        // refilled health.
        std::lock_guard lock(HealthLocker);
        _health = TotalHealth;
    }
    RefreshHud();
    // A hero made while the run is already going (a revive without a countdown) hears no
    // "GameStart": it starts itself.
    if (InProgress())
        GameStart();
}

void Player::OnDisable()
{
    GetEngine().Events().Unsubscribe(*this);
    // The looped jet-pack sound must not outlive the hero (each revive would add another).
    if (AudioSource* source = _impulseAudioSource.Get())
    {
        if (SoundManager* sound = SoundManager::Registered())
            sound->StopLoopingSound(_impulseAudioSource);
        else
            source->Stop();
    }
    // Cleared so that PlayImpulseSound asks for a new source once the hero is enabled again.
    _impulseAudioSource = nullptr;
}

void Player::OnGameEvent(std::string_view eventName)
{
    if (eventName == "GameStart")
        GameStart();
}

// Reached from the event, from OnEnable and from Update, so it has to stay harmless when repeated.
void Player::GameStart()
{
    _gameStarted = true;
    if (Rigidbody2D* body = Body())
        body->SetBodyType(RigidbodyType2D::Dynamic);
}

void Player::Update()
{
    // Catches a run that started without the event reaching this hero.
    if (!_gameStarted && InProgress())
        GameStart();

    AimWeapon();
    ResetPosition();
    // Once a kill is under way the bounds must not ask for another.
    if (!_dieStartedDamage && !_killRequested)
        CheckDeathConditions();
    // The collider offset, the glide reset and UpdateAnimation below go by the ground state, so
    // this comes before them.
    ComputeDistanceToTheGround();
    ChangeColliderPosition(_grounded);
    if (_grounded)
        _currentGlideUpForce = 0.0f;
    RightHold();
    Impulse();

    float speed = 0.0f;
    if (Rigidbody2D* body = Body())
    {
        const Vec2 v = body->Velocity();
        speed = glm::length(v);
        // Scaling the whole vector keeps its direction and limits falls as well as lifts: with a
        // cap of 10, (9, 12) has speed 15 and becomes (6, 8).
        if (speed > UpSpeedCap)
            body->SetVelocity(v / speed * UpSpeedCap);
    }
    // The anchors are full size while lifting and otherwise shrink with speed, down to nothing at
    // a fifth of the cap: with a cap of 10, speed 0.5 gives 1 - 0.5 / 2 = 0.75.
    const float s =
        _impulsing ? 1.0f : 1.0f - Clamp01(UpSpeedCap > 0.0f ? speed / (UpSpeedCap / 5.0f) : 1.0f);
    for (const Handle<GameObject>& anchor : ImpulseAnchors)
        if (GameObject* a = anchor.Get())
            a->GetTransform().SetLocalScale(Vec3(s));

    UpdateAnimation();
    CheckFireConditions();
    UpdateAppearance();
    UpdateHealthBar();
}

void Player::LateUpdate()
{
    PoseArm();
}

void Player::FixedUpdate()
{
    if (GameObject* mask = InfectionMask.Get())
    {
        const GameManager* game = GameManager::Registered();
        float k = 0.0f;
        // Goes from 0 to 1 as time runs out: 45 of 60 seconds left gives 0.25. Without a total, k
        // stays 0, which avoids dividing by zero.
        if (game && game->TotalSeconds != 0.0f)
            k = std::min(std::max(1.0f - game->TimeLeft / game->TotalSeconds, 0.0f), 1.0f);
        mask->GetTransform().SetLocalPosition(glm::mix(InfectionStart, InfectionEnd, k));
    }
    // LeftEnd leaves the effects on, so they go out here, once the hero is back on the ground.
    if (!_impulsing && _impulseVfxOn && _grounded)
        SetImpulseVfx(false);
    if (IRunHud* hud = IRunHud::Current())
        hud->RefreshPlayerInfection();
}

void Player::ChangeColliderPosition(bool isGrounded)
{
    if (Collider2D* collider = _collider.Get())
    {
        const Vec2 offset = isGrounded ? ColliderOffsetGround : ColliderOffsetFly;
        // Written only on a change, so the collider is not touched every frame.
        if (collider->Offset() != offset)
            collider->SetOffset(offset);
    }
}

void Player::LeftStart()
{
    // A dying hero stays dying: a lift would swap its death animation for the flight's and
    // light the jet pack's flames, and nothing brings the death animation back.
    if (!InProgress() || IsDying())
        return;
    PlayAnimation(FlyAnimation(), true);
    _impulsing = true;
    _currentGlideUpForce = GlideUpForce;
    _glideStartTime = GetTime().Now();
    SetImpulseVfx(true);
}

void Player::LeftEnd()
{
    // From the next Impulse on, the fading glide takes over from the full push.
    _impulsing = false;
}

void Player::SetImpulseVfx(bool on)
{
    for (const Handle<GameObject>& vfx : ImpulseVfx)
        if (GameObject* v = vfx.Get())
            v->SetActive(on);
    _impulseVfxOn = on;
}

// Applies one frame of upward force by one of three paths: full push while the lift is held, a
// fading glide for GlideSeconds after it, or none. Dying, zero health or a halted world rules out
// both pushes. The sound plays only on the first path.
void Player::Impulse()
{
    const float dt = GetTime().DeltaTime();
    const float now = GetTime().Now();
    const bool canPush = !WorldHaltedByDying() && Health() > 0.0f && !_dieStartedDamage;
    Rigidbody2D* body = Body();
    if (_impulsing)
    {
        if (canPush)
        {
            PlayImpulseSound();
            if (body)
                body->AddForce(Vec2(0.0f, ImpulseForce * dt));
            _currentGlideUpForce = GlideUpForce;
            // Renewed every frame, so the glide window counts from the last push rather than from
            // the start of the lift.
            _glideStartTime = now;
            return;
        }
        // A held lift that pushes nothing (dead, or the world halted by the infection) is silent.
        StopImpulseSound();
        return;
    }
    if (canPush && _currentGlideUpForce > 0.0f && now < _glideStartTime + GlideSeconds)
    {
        if (body)
            body->AddForce(Vec2(0.0f, _currentGlideUpForce * dt));
        // A straight-line fade: GlideUpForce 100 over 0.5 s loses 20 in a 0.1 s frame and is spent
        // after five.
        const float fall = GlideSeconds > 0.0f ? GlideUpForce / GlideSeconds * dt : _currentGlideUpForce;
        _currentGlideUpForce = std::max(_currentGlideUpForce - fall, 0.0f);
    }
    StopImpulseSound();
}

void Player::PlayImpulseSound()
{
    if (!ImpulseSound)
        return;
    // One looped source is created on first use and then paused and resumed, so repeated lifts do
    // not stack sounds.
    if (!_impulseAudioSource)
        if (SoundManager* sound = SoundManager::Instance())
            _impulseAudioSource = sound->PlaySound(ImpulseSound, GetTransform().Position(), true, false);
    if (AudioSource* source = _impulseAudioSource.Get(); source && !source->IsPlaying())
        source->Play();
}

void Player::StopImpulseSound()
{
    if (!ImpulseSound)
        return;
    if (AudioSource* source = _impulseAudioSource.Get(); source && source->IsPlaying())
        source->Pause();
}

const std::string& Player::FlyAnimation() const
{
    // A weapon without its own name falls back to the default. The returned reference may point
    // into the weapon's settings, so it must not be kept beyond the weapon.
    if (_currentWeapon && !_currentWeapon->Settings.FlyAnimationName.empty())
        return _currentWeapon->Settings.FlyAnimationName;
    return FlyAnimationDefault;
}

const std::string& Player::RunAnimation() const
{
    if (_currentWeapon && !_currentWeapon->Settings.RunAnimationName.empty())
        return _currentWeapon->Settings.RunAnimationName;
    return RunAnimationDefault;
}

void Player::PlayAnimation(const std::string& name, bool loop)
{
    gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get();
    // An empty name leaves the current animation as it is.
    if (!skeleton || name.empty())
        return;
    skeleton->Loop = loop;
    skeleton->SetAnimationName(name);
}

void Player::UpdateAnimation()
{
    // Once dying has begun, nothing here may replace the death animation.
    if (_dieStarted || _dieStartedDamage)
        return;
    const float d = DistanceToTheGround;
    // Being a unit or more above the ground arms the landing animation for the next descent.
    if (d >= 1.0f)
        _finishedPlayingLandingAnimation = false;
    // Requested each frame below one unit until Landed sets the finished flag, so after a descent
    // running waits for LandedEvent to arrive from the skeleton.
    if (d < 1.0f && !_impulsing && !_finishedPlayingLandingAnimation)
    {
        PlayAnimation(LandingAnimation, false);
        _shouldPlayLandingAnimation = true;
    }
    else if (!_grounded || _shouldPlayLandingAnimation)
        PlayAnimation(FlyAnimation(), true);
    else
    {
        const GameManager* game = GameManager::Registered();
        PlayAnimation(game && game->IsPaused() ? IdleAnimation : RunAnimation(), true);
    }
}

void Player::HandleAnimationEvent(TrackEntry& /*entry*/, const EventData& event)
{
    // The empty checks keep an unset name from matching an unnamed event.
    if (!FootstepEvent.empty() && event.Name == FootstepEvent)
        Footstep();
    else if (!LandedEvent.empty() && event.Name == LandedEvent)
        Landed();
}

void Player::Footstep()
{
    if (!InProgress() || !_grounded || _impulsing || !FootstepSound)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(FootstepSound, GetTransform().Position(), false, false);
}

void Player::Landed()
{
    // Both flags change together: the first stops UpdateAnimation from choosing the flight on the
    // ground, the second from landing again.
    _shouldPlayLandingAnimation = false;
    _finishedPlayingLandingAnimation = true;
    const GameManager* game = GameManager::Registered();
    PlayAnimation(game && game->IsPaused() ? IdleAnimation : RunAnimation(), true);
}

void Player::RefreshHud()
{
    if (IRunHud* hud = IRunHud::Current())
    {
        hud->RefreshPlayerHealth();
        hud->RefreshPlayerInfection();
    }
}
} // namespace gm
