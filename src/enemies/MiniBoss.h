#pragma once

#include "enemies/Enemy.h"
#include "enemies/MiniBossVariant.h"
#include "platform/render/Color.h"
#include "platform/render/MaterialPropertyBlock.h"

#include <vector>

namespace gm
{
class AudioSource;
class DroneGroup;
class Renderer;
class SpriteRenderer;
class TrackEntry;
struct EventData;

// The large walker that comes at set distances. Approaching, it keeps releasing drone groups;
// within its stop distance of the hero it halts the world (MovingPanelPaused), its music fades
// in, and on its attack timer it fires an aimed laser shot, releases drones or stomps a shock
// wave that hurts a grounded hero. Each appearance takes a variant (colour, aiming, shot damage)
// by the number of bosses destroyed so far. Destroyed, it eases the run's speed down, goes off
// in three explosions, and when its death animation ends the music fades out and the world
// moves again.
//
// The world halt it set is also lifted when its death animation completes without the end
// event, and when it is switched off while still holding the world.
class MiniBoss : public Enemy
{
public:
    float MinSecondsBetweenShouts = 2.0f;
    float MaxSecondsBetweenShouts = 5.0f;
    std::vector<const AudioClip*> ShoutSounds;
    // The health bar's filler, shrinking toward its left end as health goes.
    Handle<SpriteRenderer> healthBarImage;
    Handle<GameObject> HealthBarCanvas;
    const AudioClip* StompSound = nullptr;
    const AudioClip* DroneSpawnSound = nullptr;
    const AudioClip* LaserSound = nullptr;
    // A group of drones, with a DroneGroup on its root.
    const Template* DroneSpawning = nullptr;
    Handle<GameObject> DroneSpawnLocation;
    const Template* LaserBullet = nullptr;
    Handle<GameObject> LaserSpawnLocation;
    const Template* ExplosionVfx = nullptr;
    float ExplosionTimeGap = 0.5f;
    // The shock wave; its particle system's duration times the stomp.
    Handle<GameObject> StompVfx;
    float LaserDamage = 30.0f;
    Handle<Renderer> MiniBossMeshRenderer;
    float HitVfxTransparency = 0.5f;
    float HitVfxStayTime = 0.05f;
    float BgmVolume = 0.5f;
    std::string DroneSpawningAnimation;
    std::string LaserAnimation;
    std::string DroneSpawnEvent;
    std::string LaserStartEvent;
    std::string LaserEndEvent;
    std::string StompEvent;
    std::string StepEvent;
    std::string DeathEndEvent;
    // Share of the run's speed gain left after the boss dies.
    float DeathSpeedMultiplier = 0.2f;
    // The gun that turns toward the hero (its z angle: 90 points at the hero ahead).
    Handle<GameObject> GunTransform;
    std::vector<MiniBossVariant> Variants;

    // The boss's own music source on its object (recorded when created).
    AudioSource* BgmAudioSource() const { return _bgmAudioSource.Get(); }

    bool IsWithinAttackDistance() override;
    virtual bool IsWithinStopDistance();
    bool ShouldAttack() override;
    void DoAttackAction() override;
    void BulletHit(float damage, const Vec2& point, const Vec2& normal) override;
    void LaserHit(float damage, const Vec2& point, const Vec2& normal) override;
    void Die() override;
    void OnEnemyDie() override;

    void ChangeHue();
    void HandleAnimationEvent(TrackEntry& trackEntry, const EventData& e);
    void SpawnDrone();
    void Stomp();
    void SpawnLaser();

    Routine StompHitPlayer(float start, float duration);
    Routine Aim(float duration, bool reset);
    Routine SetAnimation(float sec, const std::string* animName);
    Routine FadeInBGM(float fadeTime);
    Routine FadeOutBGM(float fadeTime);
    Routine ShowExplosionVfx();
    Routine ContinueAfterSeconds(float time);
    Routine ChangeSpeed(float duration);
    Routine HideAfterSeconds(Handle<GameObject> go, float time);
    Routine ShowHitVfx();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    // What the current life took from its variant.
    float ShotDamage() const { return _laserDamage; }
    bool AutoAims() const { return _autoAim; }
    Color HueColor() const { return _hueColor; }
    // Whether this boss holds the world halted now.
    bool HoldsWorld() const { return _holdsWorld; }
    const std::vector<Handle<GameObject>>& DroneGroups() const { return _droneGroups; }

private:
    enum AnimationKind : int
    {
        kBossAttack = 20,
        kBossDeath = 21,
    };

    void OnAnimationComplete(int kind) override;
    float DistanceToHero() const;
    const MiniBossVariant* ChooseVariant();
    // Lets the world move again, once per death.
    void ReleaseWorld();
    bool MusicOn() const;

    float _stompDuration = 0.0f;
    float _laserDamage = 0.0f;
    MaterialPropertyBlock _mpbHitVfx;
    MaterialPropertyBlock _mpbClear;
    Handle<AudioSource> _bgmAudioSource;
    float _lastMoanTime = 0.0f;
    float _nextMoanInterval = 0.0f;
    Handle<AudioSource> _moanAudioSource;
    bool _autoAim = false;
    MaterialPropertyBlock _hueChange;
    Color _hueColor = Color::Black();
    int32_t _bulletAmount = 1;

    // The attack animation playing (null: none).
    const std::string* _attackAnimation = nullptr;
    bool _holdsWorld = false;
    bool _continued = false;
    // No hero about: the boss stands where it is.
    bool _waitingForHero = false;
    bool _subscribed = false;
    std::vector<Handle<GameObject>> _droneGroups;
    std::vector<float> _variantKeys;
};
} // namespace gm
