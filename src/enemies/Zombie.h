#pragma once

#include "enemies/Enemy.h"
#include "platform/render/MaterialPropertyBlock.h"

#include <vector>

namespace gm
{
class AudioSource;
class Player;
class Renderer;

// The common enemy: walks in at its own speed (stands with the world while attacking or
// dead), moans now and then while a hero is about, and flashes when a barricade hurts it.
// A plain zombie's attack is the base's animation without damage.
class Zombie : public Enemy
{
public:
    float MinSecondsBetweenMoans = 2.0f;
    float MaxSecondsBetweenMoans = 5.0f;
    std::vector<const AudioClip*> MoanSounds;
    // Played (never over itself) while a barricade hurts the zombie.
    const AudioClip* LaserHitSound = nullptr;
    // The skeleton's renderer; the flash goes to its property block ("_FillPhase").
    Handle<Renderer> SkeletonMesh;
    float LaserHitVfxTransparency = 0.9f;
    // Seconds the flash stays on, and off before the next may start.
    float LaserHitVfxStayTime = 0.05f;

    // Damage from a barricade: not stopped by the run's end, shows no hit effect.
    virtual void BarricadeDamage(float damage);
    virtual Routine ShowHitVfx();

    void Die() override;
    // A corpse lets the hero's beam through to what stands behind it.
    bool LetsBeamThrough() const override { return IsDead(); }
    void DoAttackAction() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

    bool InOriginalSpeed() const { return _inOriginalSpeed; }
    bool InZeroSpeed() const { return _inZeroSpeed; }
    bool FlashPlaying() const { return _laserHitVfxPlaying; }

protected:
    // Completion kinds of the zombies' one-shots (0 is the base's plain attack).
    enum AnimationKind : int
    {
        kLunge = 1,
        kVomit = 2,
        kHeadToss = 3,
    };

    void OnAnimationComplete(int kind) override;
    // The hero, when it is the robot (zombies grab and hit it), or nullptr.
    Player* HeroPlayer() const;
    void SetSpeed(float speed);
    // Applies the walking-speed rule for this physics step.
    void ApplySpeedRegime();
    void MaybeMoan();

    float _lastMoanTime = 0.0f;
    float _nextMoanInterval = 0.0f;
    Handle<AudioSource> _moanAudioSource;
    bool _inOriginalSpeed = true;
    bool _inZeroSpeed = false;
    bool _laserHitVfxPlaying = false;
    MaterialPropertyBlock _mpbHitVfx;
    MaterialPropertyBlock _mpbClear;
    Handle<AudioSource> _laserHitAudioSource;
    // The hero HeroPlayer last looked at and that hero as the robot (or nullptr): a live
    // object's type never changes, so the cast, asked several times a step, is made again
    // only for another hero (a gone one reads empty here, whatever takes its place).
    mutable Handle<PlayableCharacter> _heroCast;
    mutable Player* _heroAsPlayer = nullptr;
};
} // namespace gm
