/*
 * Drives the common zombie's walking speed, moans and barricade flashes on top of Enemy. On each
 * physics step FixedUpdate lets the base run first, then sets the speed from two flags and perhaps
 * starts a moan. Attacks, their completions and death only change the flags, and the next step
 * turns them into a speed. Subclasses that set a speed themselves must keep the flags in step with
 * it.
 */
#include "enemies/Zombie.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"
#include "run/GameManager.h"
#include "world/MovingObject.h"

namespace gm
{
void Zombie::Awake()
{
    Enemy::Awake();
    // Counting from now makes the first moan wait a full random interval.
    _lastMoanTime = GetTime().FrameTime();
    _nextMoanInterval = GetEngine().GetRandom().Range(MinSecondsBetweenMoans, MaxSecondsBetweenMoans);
}

void Zombie::Start()
{
    _mpbHitVfx.SetFloat("_FillPhase", LaserHitVfxTransparency);
    _mpbClear.Clear();
}

void Zombie::OnEnable()
{
    Enemy::OnEnable();
    if (Renderer* mesh = SkeletonMesh.Get())
        mesh->SetPropertyBlock(_mpbClear);
    // Switching off ended a running flash routine; its mark must not block every later flash.
    _laserHitVfxPlaying = false;
    _inOriginalSpeed = true;
    _inZeroSpeed = false;
}

Player* Zombie::HeroPlayer() const
{
    PlayableCharacter* hero = Hero();
    if (!hero)
        return nullptr;
    // A null result of the cast is remembered as well, so a hero that is no Player is not cast
    // again on each call.
    if (_heroCast.Get() != hero)
    {
        _heroCast = hero;
        _heroAsPlayer = dynamic_cast<Player*>(hero);
    }
    return _heroAsPlayer;
}

void Zombie::SetSpeed(float speed)
{
    if (gm::MovingObject* m = MovingObject())
        m->Speed = speed;
}

void Zombie::FixedUpdate()
{
    Enemy::FixedUpdate();
    // The base's step may have switched the object off, and then neither speed nor moan applies.
    if (!GetGameObject().ActiveInHierarchy())
        return;
    ApplySpeedRegime();
    MaybeMoan();
}

void Zombie::ApplySpeedRegime()
{
    if (_inZeroSpeed)
    {
        SetSpeed(0.0f);
        return;
    }
    // With _originalSpeed 3 and StationarySpeed 2, a walker gets 3 - 0.5 * 2 = 2 while the game is
    // paused and 3 otherwise.
    const GameManager* game = GameManager::Registered();
    // While the world stands, a walker still closes in a little; one standing stays put.
    if (game && game->IsPaused())
        SetSpeed(_inOriginalSpeed ? _originalSpeed - 0.5f * StationarySpeed : 0.0f);
    else
        SetSpeed(_inOriginalSpeed ? _originalSpeed : StationarySpeed);
}

void Zombie::MaybeMoan()
{
    if (Health() <= 0.0f || MoanSounds.empty() || _dead || !Hero())
        return;
    const float now = GetTime().FrameTime();
    if (!(now > _lastMoanTime + _nextMoanInterval))
        return;
    Random& random = GetEngine().GetRandom();
    const AudioClip* clip =
        MoanSounds[static_cast<std::size_t>(random.Range(0, static_cast<int>(MoanSounds.size())))];
    _lastMoanTime = now;
    // The clip's own length is added, so the pause counts from its end: a 1.5 s clip and a draw of
    // 3 give 4.5 s.
    _nextMoanInterval =
        (clip ? clip->Length() : 0.0f) + random.Range(MinSecondsBetweenMoans, MaxSecondsBetweenMoans);
    if (SoundManager* sound = SoundManager::Registered())
        _moanAudioSource = sound->PlaySound(clip, GetTransform().Position(), false, false);
}

void Zombie::DoAttackAction()
{
    Enemy::DoAttackAction();
    // Attacking tells whether the base really began an attack; if not, the zombie keeps walking.
    if (Attacking)
        _inOriginalSpeed = false;
}

void Zombie::OnAnimationComplete(int kind)
{
    Enemy::OnAnimationComplete(kind);
    // Only the base's plain attack restores walking here; subclasses restore it for their own
    // kinds.
    if (kind == 0)
        _inOriginalSpeed = true;
}

void Zombie::BarricadeDamage(float damage)
{
    // The first hit creates the source; later hits replay it only once it has fallen silent. If
    // the source is gone, a new one is made.
    AudioSource* source = _laserHitAudioSource.Get();
    if (!source)
    {
        if (SoundManager* sound = SoundManager::Registered(); sound && LaserHitSound)
            _laserHitAudioSource = sound->PlaySound(LaserHitSound, GetTransform().Position(), false, false);
    }
    else if (!source->IsPlaying())
    {
        source->Play();
    }
    // A corpse loses no more health and cannot die twice, though it still sounds and flashes.
    if (!_dead)
    {
        _health -= damage;
        if (_health <= 0.0f)
            Die();
    }
    if (!_laserHitVfxPlaying)
        StartRoutine(ShowHitVfx());
}

Routine Zombie::ShowHitVfx()
{
    _laserHitVfxPlaying = true;
    if (Renderer* mesh = SkeletonMesh.Get())
        mesh->SetPropertyBlock(_mpbHitVfx);
    co_await WaitForSeconds(LaserHitVfxStayTime);
    if (Renderer* mesh = SkeletonMesh.Get())
        mesh->SetPropertyBlock(_mpbClear);
    // The mark stays up through a second wait, so at 0.05 s per wait flashes start at least 0.1 s
    // apart.
    co_await WaitForSeconds(LaserHitVfxStayTime);
    _laserHitVfxPlaying = false;
}

void Zombie::Die()
{
    if (AudioSource* moan = _moanAudioSource.Get(); moan && moan->IsPlaying() && Hero())
    {
        if (SoundManager* sound = SoundManager::Registered())
            sound->StopOneShot(_moanAudioSource);
        else
        {
            moan->Stop();
            GetScene().Destroy(moan->GetGameObject());
        }
    }
    Enemy::Die();
    // A corpse takes StationarySpeed from the next step on.
    _inOriginalSpeed = false;
}
} // namespace gm
