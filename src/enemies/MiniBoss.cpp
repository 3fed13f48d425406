/*
 * Adds to the base enemy a boss fight that halts the world. OnEnable picks a variant for colour,
 * laser and aiming; FixedUpdate walks the boss in and, once the hero is near enough, sets
 * MovingPanelPaused and _holdsWorld together. DoAttackAction picks an animation, and events inside
 * it release the drones, stomp or laser. After death the world is let go by the end event, the
 * animation's completion or OnDisable, with _continued keeping the first two from both acting.
 * Timed work runs as routines that look their objects up again after waiting.
 */
#include "enemies/MiniBoss.h"

#include "enemies/DroneGroup.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "run/DamageSource.h"
#include "run/GameManager.h"
#include "run/IRunAnnouncer.h"
#include "run/IRunHud.h"
#include "run/LevelManager.h"
#include "world/MiniBossPresence.h"
#include "world/MovingObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gm
{
namespace
{
const Quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);
} // namespace

void MiniBoss::Awake()
{
    Enemy::Awake();
    _bgmAudioSource = GetComponent<AudioSource>();
    if (AudioSource* bgm = _bgmAudioSource.Get())
    {
        // Silent until FadeInBGM unmutes and plays it, however the source was set up.
        bgm->Stop();
        bgm->Mute = true;
    }
    _lastMoanTime = GetTime().FrameTime();
    _nextMoanInterval = GetEngine().GetRandom().Range(MinSecondsBetweenShouts, MaxSecondsBetweenShouts);
    _droneGroups.reserve(8);
    _variantKeys.reserve(Variants.size());
}

void MiniBoss::Start()
{
    if (gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get();
        skeleton && skeleton->HasSkeleton() && !_subscribed)
    {
        // A second handler would answer each event twice, doubling drones, stomps and laser shots.
        _subscribed = true;
        // The skeleton lives on the boss's own object, so it never outlives `this`.
        skeleton->State().Event.Add([this](TrackEntry& entry, const EventData& e)
                                    { HandleAnimationEvent(entry, e); });
    }
    if (GameObject* stomp = StompVfx.Get())
        if (const ParticleSystem* ps = stomp->GetComponent<ParticleSystem>())
            _stompDuration = ps->Main.Duration;
    // Runs after the first enabling, so an instance's first appearance fires with LaserDamage
    // whatever its variant says; later appearances use the variant's damage.
    _laserDamage = LaserDamage;
}

const MiniBossVariant* MiniBoss::ChooseVariant()
{
    const GameManager* game = GameManager::Registered();
    const int killed = game ? game->MiniBossesKilled : 0;
    int ordered = 0;
    // Ordered variants come first, one per boss killed. With two of them, 0 kills gives the first,
    // 1 kill the second, and from 2 kills on the draw below decides.
    for (const MiniBossVariant& v : Variants)
        if (v.Ordered)
        {
            if (ordered == killed)
                return &v;
            ++ordered;
        }
    // Each unordered variant draws a key; the lowest wins.
    Random& random = GetEngine().GetRandom();
    const MiniBossVariant* best = nullptr;
    float bestKey = 0.0f;
    for (const MiniBossVariant& v : Variants)
        if (!v.Ordered)
        {
            const float key = random.Value();
            // The first key drawn is taken whatever its value; on a tie the earlier variant stays.
            if (!best || key < bestKey)
            {
                best = &v;
                bestKey = key;
            }
        }
    return best;
}

void MiniBoss::OnEnable()
{
    Enemy::OnEnable();
    _attackAnimation = nullptr;
    _continued = false;
    _waitingForHero = false;
    if (GameObject* bar = HealthBarCanvas.Get())
        bar->SetActive(true);
    // With no variant to choose, the colour, damage and aiming of the previous life stay in force.
    if (const MiniBossVariant* variant = ChooseVariant())
    {
        _autoAim = variant->AutoAim;
        _hueColor = variant->HueShift;
        ChangeHue();
        _laserDamage = variant->BulletDamage;
        _bulletAmount = variant->BulletAmount;
    }
    // Both blocks carry the hue, so the hit flash and the return from it each hand the mesh the
    // variant's colour as well.
    _mpbHitVfx.SetColor("_Hue", _hueColor);
    _mpbHitVfx.SetFloat("_FillPhase", HitVfxTransparency);
    _mpbClear.SetColor("_Hue", _hueColor);
    MiniBossPresence::LatestPosition = GetTransform().Position();
    MiniBossPresence::Showing = true;
}

void MiniBoss::OnDisable()
{
    Enemy::OnDisable();
    MiniBossPresence::Showing = false;
    // A boss switched off while it holds the world (dying at the run's end, recycled before its
    // death animation ended) must not leave the world halted for the rest of the run.
    if (_holdsWorld)
        ReleaseWorld();
}

void MiniBoss::ChangeHue()
{
    _hueChange.SetColor("_Hue", _hueColor);
    if (Renderer* mesh = MiniBossMeshRenderer.Get())
        mesh->SetPropertyBlock(_hueChange);
}

void MiniBoss::Update()
{
    if (SpriteRenderer* bar = healthBarImage.Get())
    {
        // Health can fall below zero on the last hit, so the fraction is clamped; a total of zero
        // shows an empty bar instead of dividing by it.
        const float fill = TotalHealth > 0.0f ? std::clamp(Health() / TotalHealth, 0.0f, 1.0f) : 0.0f;
        Transform& t = bar->GetTransform();
        t.SetLocalScale(Vec3(fill, 1.0f, 1.0f));
        Vec3 p = t.LocalPosition();
        // Shifts the shrunken bar so its left edge stays put. At a quarter health a centred bar 4
        // wide is drawn 1 wide and moved by -1.5, leaving its left edge at -2, as when full.
        p.x = -(1.0f - fill) * bar->Size.x * 0.5f;
        t.SetLocalPosition(p);
    }
    // The music follows the player's music switch, also when it is flipped mid-fight.
    if (AudioSource* bgm = _bgmAudioSource.Get(); bgm && bgm->IsPlaying())
        bgm->Mute = !MusicOn();
}

bool MiniBoss::MusicOn() const
{
    const SoundManager* sound = SoundManager::Registered();
    return !sound || sound->Settings.MusicOn;
}

float MiniBoss::DistanceToHero() const
{
    const PlayableCharacter* hero = Hero();
    // A negative distance means no hero; both range tests below reject it.
    if (!hero)
        return -1.0f;
    const Vec3 target = hero->GetTransform().Position() + Vec3(0.0f, 0.5f, 0.0f);
    return glm::distance(GetTransform().Position(), target);
}

bool MiniBoss::IsWithinAttackDistance()
{
    const float d = DistanceToHero();
    // Attacks reach 5 units further than the stop distance: with an AttackDistance of 6 the boss
    // halts the world at 6 but counts the hero in range up to 11.
    return d >= 0.0f && d <= AttackDistance() + 5.0f;
}

bool MiniBoss::IsWithinStopDistance()
{
    const float d = DistanceToHero();
    return d >= 0.0f && d <= AttackDistance();
}

bool MiniBoss::ShouldAttack()
{
    // Unlike the base there is no range test, so a boss still walking in attacks too;
    // DoAttackAction then picks the drones.
    return !Attacking && GetTime().FixedTime() >= _lastAttackTime + _nextAttackIn;
}

void MiniBoss::FixedUpdate()
{
    Enemy::FixedUpdate();
    // The base step may just have switched the boss off because the run is over; nothing below may
    // then halt the world again.
    if (!GetGameObject().ActiveInHierarchy() || Health() <= 0.0f)
        return;
    // In the second between a death and the revive screen there is no hero, and the world still
    // moves: a boss walking in went past the place where the next hero appears and was never
    // fought. It holds its ground until a hero is there again, then goes on as it was.
    if (gm::MovingObject* m = MovingObject())
    {
        const bool heroGone = !Hero() && !_holdsWorld;
        if (heroGone)
            m->Speed = 0.0f;
        else if (_waitingForHero)
            m->Speed = Attacking ? StationarySpeed : _originalSpeed;
        _waitingForHero = heroGone;
    }
    GameManager* game = GameManager::Registered();
    // MovingPanelPaused doubles as the latch: once set, later steps skip this block, so the music,
    // the report and the announcement start once per halt.
    if (game && !game->MovingPanelPaused && IsWithinStopDistance())
    {
        if (IRunAnalytics* analytics = IRunAnalytics::Current())
            analytics->OnMiniBossEncountered();
        StartRoutine(FadeInBGM(1.0f));
        game->MovingPanelPaused = true;
        _holdsWorld = true;
        if (IRunAnnouncer* announcer = IRunAnnouncer::Current())
            announcer->OnMiniBossEngaged();
    }
    const float now = GetTime().FrameTime();
    if (!ShoutSounds.empty() && now > _lastMoanTime + _nextMoanInterval && Hero())
    {
        Random& random = GetEngine().GetRandom();
        const AudioClip* clip =
            ShoutSounds[static_cast<std::size_t>(random.Range(0, static_cast<int>(ShoutSounds.size())))];
        // The clip's length is part of the interval, so the pause counts from the end of the
        // shout. A 2 s clip and a drawn pause of 3 s put the next one over 5 s after this start.
        _lastMoanTime = now;
        _nextMoanInterval =
            (clip ? clip->Length() : 0.0f) + random.Range(MinSecondsBetweenShouts, MaxSecondsBetweenShouts);
        if (SoundManager* sound = SoundManager::Registered())
            _moanAudioSource = sound->PlaySound(clip, GetTransform().Position(), false, false);
    }
}

void MiniBoss::DoAttackAction()
{
    gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get();
    if (!skeleton || !skeleton->HasSkeleton())
        return;
    const float r = GetEngine().GetRandom().Value();
    const bool inRange = IsWithinAttackDistance();
    const Player* hero = dynamic_cast<const Player*>(Hero());
    const bool airborne = hero && !hero->IsGrounded();
    const std::string* chosen = nullptr;
    // In range of a grounded hero, r = 0.1 gives the laser, 0.4 the drones and 0.8
    // AttackAnimation. Against an airborne hero the laser reaches up to 0.65 and the rest is
    // AttackAnimation, so 0.4 now fires the laser. Out of range it is drones whatever r is.
    if (inRange && (r < 0.25f || (airborne && r < 0.65f)))
        chosen = &LaserAnimation;
    else if (r < 0.5f || !inRange)
        chosen = &DroneSpawningAnimation;
    else
        chosen = &AttackAnimation;
    if (chosen->empty())
        return;
    // Set before the wait in SetAnimation, so no other attack is chosen while the gun is still
    // turning.
    Attacking = true;
    if (gm::MovingObject* m = MovingObject())
        m->Speed = StationarySpeed;
    float wait = 0.0f;
    // The choice is compared by address, not by text: `chosen` points at a member, and that
    // pointer stays valid while SetAnimation waits. The wait equals the aiming time, so the gun is
    // on target when the animation begins.
    if (_autoAim && chosen == &LaserAnimation)
    {
        StartRoutine(Aim(1.0f, false));
        wait = 1.0f;
    }
    StartRoutine(SetAnimation(wait, chosen));
}

Routine MiniBoss::SetAnimation(float sec, const std::string* animName)
{
    co_await WaitForSeconds(sec);
    // The boss may have died during the wait; playing now would replace the death animation on
    // track 0.
    if (Health() <= 0.0f)
        co_return;
    if (PlayOnce(*animName, kBossAttack))
    {
        _attackAnimation = animName;
        co_return;
    }
    // A name the skeleton does not have would otherwise block every later attack.
    Attacking = false;
    if (gm::MovingObject* m = MovingObject())
        m->Speed = _originalSpeed;
}

void MiniBoss::OnAnimationComplete(int kind)
{
    // Handled ahead of the health test below, which would turn a dead boss away.
    if (kind == kBossDeath)
    {
        // A death animation without its end event still lets the world go.
        if (_holdsWorld && !_continued)
        {
            _continued = true;
            StartRoutine(ContinueAfterSeconds(0.0f));
        }
        return;
    }
    if (kind != kBossAttack || Health() <= 0.0f)
        return;
    // Only the laser turns the gun, so only the laser turns it back. This must be read before
    // _attackAnimation is cleared.
    if (_autoAim && _attackAnimation == &LaserAnimation)
        StartRoutine(Aim(0.5f, true));
    _attackAnimation = nullptr;
    Attacking = false;
    PlayDefault();
    if (gm::MovingObject* m = MovingObject())
        m->Speed = _originalSpeed;
}

Routine MiniBoss::Aim(float duration, bool reset)
{
    GameObject* gun = GunTransform.Get();
    if (!gun)
        co_return;
    // 90 degrees is the gun's rest pose, used when resetting.
    float angle = 90.0f;
    if (!reset)
    {
        const PlayableCharacter* hero = Hero();
        if (!hero)
            co_return;
        const Vec3 d =
            hero->GetTransform().Position() + Vec3(0.0f, 0.5f, 0.0f) - gun->GetTransform().Position();
        // The 90 taken off ties the angle to the rest pose: a hero straight to the left gives 180
        // - 90 = 90, no turn at all, and one down to the left at 45 degrees gives -135 - 90 =
        // -225, the same as 135.
        angle = glm::degrees(std::atan2(d.y, d.x)) - 90.0f;
    }
    const Quat target = EulerDegrees(0.0f, 0.0f, angle);
    const Handle<GameObject> held(gun);
    for (float elapsed = 0.0f; elapsed < duration;)
    {
        elapsed += GetTime().DeltaTime();
        if (GameObject* g = held.Get())
        {
            Transform& t = g->GetTransform();
            // Each step blends from the current rotation, not the starting one, so the turn closes
            // in faster than evenly. The last step has a fraction of 1 and lands exactly on the
            // target.
            t.SetRotation(glm::slerp(t.Rotation(), target, std::min(elapsed / duration, 1.0f)));
        }
        co_await NextFrame();
    }
}

void MiniBoss::HandleAnimationEvent(TrackEntry& /*trackEntry*/, const EventData& e)
{
    // An event name left empty switches its action off; it can never match.
    if (!DroneSpawnEvent.empty() && e.Name == DroneSpawnEvent)
        SpawnDrone();
    else if (!StompEvent.empty() && e.Name == StompEvent)
        Stomp();
    else if (!LaserStartEvent.empty() && e.Name == LaserStartEvent)
        SpawnLaser();
    else if (!DeathEndEvent.empty() && e.Name == DeathEndEvent && !_continued)
    {
        // Set before the routine starts, so the completion of the same death animation finds the
        // release already under way.
        _continued = true;
        StartRoutine(ContinueAfterSeconds(0.0f));
    }
}

void MiniBoss::SpawnDrone()
{
    if (Hero())
        PlayAt(DroneSpawnSound, GetTransform().Position());
    if (!DroneSpawning)
        return;
    const GameObject* location = DroneSpawnLocation.Get();
    const Vec3 at = location ? location->GetTransform().Position() : GetTransform().Position();
    // Groups are reused once all their drones are gone, so a long fight does not grow the scene.
    std::erase_if(_droneGroups, [](const Handle<GameObject>& h) { return !h || h->IsDestroyPending(); });
    for (const Handle<GameObject>& h : _droneGroups)
    {
        GameObject& group = *h.Get();
        if (group.ActiveSelf())
            continue;
        // Placed while still off: switching it on makes DroneGroup put its drones back at their
        // local places, which follow this position.
        group.GetTransform().SetPosition(at);
        group.GetTransform().SetRotation(kNoRotation);
        group.SetActive(true);
        return;
    }
    GameObject& group = GetScene().Instantiate(*DroneSpawning, at, kNoRotation);
    _droneGroups.emplace_back(group);
}

void MiniBoss::SpawnLaser()
{
    if (Hero())
        PlayAt(LaserSound, GetTransform().Position());
    const GameObject* location = LaserSpawnLocation.Get();
    const Vec3 at = location ? location->GetTransform().Position() : GetTransform().Position();
    const GameObject* gun = GunTransform.Get();
    // The rest pose of 90 becomes a tilt of 0, a shot straight along the boss's left. A missing
    // gun counts as being at rest.
    const float gunAngle = gun ? ToEulerDegrees(gun->GetTransform().LocalRotation()).z : 90.0f;
    if (VfxManager* vfx = VfxManager::Registered())
        vfx->SpawnDroneBullet(LaserBullet, at, -GetTransform().Right(), _laserDamage, gunAngle - 90.0f);
}

void MiniBoss::Stomp()
{
    if (Hero())
        PlayAt(StompSound, GetTransform().Position());
    if (GameObject* wave = StompVfx.Get())
    {
        wave->SetActive(true);
        StartRoutine(HideAfterSeconds(Handle<GameObject>(wave), _stompDuration));
    }
    // Damage spans the last three quarters of the wave. For a 2 s wave it starts at 0.5 s and
    // lasts 1.5 s, which gives 7 ticks 0.2 s apart.
    StartRoutine(StompHitPlayer(0.25f * _stompDuration, 0.75f * _stompDuration));
}

Routine MiniBoss::StompHitPlayer(float start, float duration)
{
    co_await WaitForSeconds(start);
    const int ticks = static_cast<int>(std::floor(duration / 0.2f));
    for (int i = 0; i < ticks; ++i)
    {
        // The hero is looked up on each tick, since he may die or be replaced between two. Being
        // off the ground at a tick avoids that tick only.
        if (Player* hero = dynamic_cast<Player*>(Hero()); hero && hero->IsGrounded())
            hero->Hit(AttackDamage(), &GetGameObject(), &DamageSource::MiniBoss(), Vec3(0.0f), false);
        co_await WaitForSeconds(0.2f);
    }
}

Routine MiniBoss::HideAfterSeconds(Handle<GameObject> go, float time)
{
    co_await WaitForSeconds(time);
    if (GameObject* object = go.Get())
        object->SetActive(false);
}

void MiniBoss::BulletHit(float damage, const Vec2& point, const Vec2& normal)
{
    // The base applies the hit first, so a killing shot has run Die before the flash starts.
    Enemy::BulletHit(damage, point, normal);
    StartRoutine(ShowHitVfx());
}

void MiniBoss::LaserHit(float damage, const Vec2& point, const Vec2& normal)
{
    Enemy::LaserHit(damage, point, normal);
    StartRoutine(ShowHitVfx());
}

Routine MiniBoss::ShowHitVfx()
{
    if (Renderer* mesh = MiniBossMeshRenderer.Get())
        mesh->SetPropertyBlock(_mpbHitVfx);
    co_await WaitForSeconds(HitVfxStayTime);
    if (Renderer* mesh = MiniBossMeshRenderer.Get())
        mesh->SetPropertyBlock(_mpbClear);
}

void MiniBoss::Die()
{
    StartRoutine(ChangeSpeed(3.0f));
    if (GameObject* bar = HealthBarCanvas.Get())
        bar->SetActive(false);
    StartRoutine(ShowExplosionVfx());
    // A shout still sounding would run on over the death sound. The sound manager stops its own
    // one-shot; without it the source is stopped and its object destroyed here.
    if (AudioSource* moan = _moanAudioSource.Get(); moan && moan->IsPlaying())
    {
        if (SoundManager* sound = SoundManager::Registered())
            sound->StopOneShot(_moanAudioSource);
        else
        {
            moan->Stop();
            GetScene().Destroy(moan->GetGameObject());
        }
    }
    // Must come before the lookup below: it starts the death animation, and only then is the entry
    // on track 0 the one to listen to. With no such animation it switches the boss off, and
    // OnDisable releases the world.
    Enemy::Die();
    // The death animation now playing (if any) also ends the halt when it completes.
    if (gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get();
        skeleton && skeleton->HasSkeleton() && GetGameObject().ActiveInHierarchy())
        if (TrackEntry* entry = skeleton->State().GetCurrent(0))
            entry->Complete.Add([this](TrackEntry&) { OnAnimationComplete(kBossDeath); });
}

void MiniBoss::OnEnemyDie()
{
    if (IRunAnalytics* analytics = IRunAnalytics::Current())
        analytics->OnMiniBossDefeated();
    if (GameManager* game = GameManager::Registered())
        game->MiniBossKilled();
    if (IRunAnnouncer* announcer = IRunAnnouncer::Current())
        announcer->OnMiniBossDestroyed(DeathTimeBonus);
}

Routine MiniBoss::ChangeSpeed(float duration)
{
    LevelManager* level = LevelManager::Registered();
    if (!level)
        co_return;
    const float from = level->Speed;
    // Keeps only a share of the speed gained since the start: from 12 with an InitialSpeed of 8
    // and a multiplier of 0.5, the target is 10.
    const float target = level->InitialSpeed + (from - level->InitialSpeed) * DeathSpeedMultiplier;
    for (float elapsed = 0.0f; elapsed < duration;)
    {
        elapsed += GetTime().DeltaTime();
        // Computed from the speed at death, so while this runs it overrides speed changes made
        // elsewhere.
        if (LevelManager* l = LevelManager::Registered())
            l->SetSpeed(from + (target - from) * std::min(elapsed / duration, 1.0f));
        co_await NextFrame();
    }
}

Routine MiniBoss::ShowExplosionVfx()
{
    Random& random = GetEngine().GetRandom();
    auto point = [&]
    {
        const float r1 = random.Value();
        const float r2 = random.Value();
        // Up to 1.5 to either side of the boss and up to 1 above its position, for draws from 0 to
        // 1.
        return GetTransform().Position() + Vec3(3.0f * r1 - 1.5f, r2, 0.0f);
    };
    // Each point is drawn before the wait, so a blast appears where the boss was one gap earlier,
    // even if the corpse has moved on.
    Vec3 p = point();
    for (int i = 0; i < 3; ++i)
    {
        co_await WaitForSeconds(ExplosionTimeGap);
        if (VfxManager* vfx = VfxManager::Registered())
            vfx->SpawnHit(ExplosionVfx, p, kNoRotation, GetTransform().Forward(), nullptr);
        p = point();
    }
}

Routine MiniBoss::ContinueAfterSeconds(float time)
{
    co_await WaitForSeconds(time);
    StartRoutine(FadeOutBGM(5.0f));
    // The world moves on at once, while the music is still fading.
    ReleaseWorld();
}

void MiniBoss::ReleaseWorld()
{
    _holdsWorld = false;
    // The flag is shared with the rest of the game, so it is written only when it is set.
    if (GameManager* game = GameManager::Registered(); game && game->MovingPanelPaused)
        game->MovingPanelPaused = false;
}

Routine MiniBoss::FadeInBGM(float fadeTime)
{
    AudioSource* bgm = _bgmAudioSource.Get();
    if (!bgm)
        co_return;
    bgm->Mute = !MusicOn();
    bgm->Volume = 0.0f;
    bgm->Play();
    while (AudioSource* source = _bgmAudioSource.Get())
    {
        // The last step can overshoot, so the volume is pinned to BgmVolume. At 0.5 over 1 s, a
        // frame of 0.02 s adds 0.01, about 50 frames in all.
        if (!(source->Volume < BgmVolume))
        {
            source->Volume = BgmVolume;
            co_return;
        }
        source->Volume += BgmVolume / fadeTime * GetTime().DeltaTime();
        co_await NextFrame();
    }
}

Routine MiniBoss::FadeOutBGM(float fadeTime)
{
    AudioSource* bgm = _bgmAudioSource.Get();
    if (!bgm)
        co_return;
    bgm->Volume = BgmVolume;
    while (AudioSource* source = _bgmAudioSource.Get())
    {
        if (!(source->Volume > 0.0f))
        {
            source->Volume = 0.0f;
            // Muted as well as stopped, the state Awake left it in. Update changes the mute only
            // while the source plays, so it stays muted until the next FadeInBGM.
            source->Mute = true;
            source->Stop();
            co_return;
        }
        source->Volume -= BgmVolume / fadeTime * GetTime().DeltaTime();
        co_await NextFrame();
    }
}
} // namespace gm
