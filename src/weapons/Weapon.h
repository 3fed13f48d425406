#pragma once

#include "platform/core/Handle.h"
#include "weapons/WeaponSettings.h"

#include <cstdint>
#include <string>

namespace gm
{
class AudioSource;
class Transform;

// One catalogue entry: a weapon at a tier, with its settings. Entries are shared by every
// hero of the scene, and each remembers the sound of its own last shot.
struct Weapon
{
    std::string WeaponName;
    int32_t WeaponTier = 1;
    WeaponSettings Settings;

    // One shot, from the hero's bullet holder and gun point (either may be empty):
    // 1. a random fire sound at the gun point; a laser's is not restarted while it plays;
    // 2. the price in saved coins, when the weapon has one: with too few coins the hero is
    //    handed the default weapon at tier 1, and this last shot goes out free;
    // 3. the beam of a laser weapon, or ProjectileAmount bullets fanned ProjectileGapAngle
    //    degrees apart, symmetric about the gun's direction.
    void Fire(Transform* bulletHolder, Transform* gunpoint);
    // Uniformly one of FireSounds (through the engine's random source); null when there are none.
    const AudioClip* GetRandomFireSound() const;
    // Stops this entry's fire sound if it is playing.
    void StopSfx();
    // The source playing this entry's last fire sound, while it exists.
    Handle<gm::AudioSource> FireSoundSource() const { return _audioSource; }

private:
    void PlayFireSound(const Transform* gunpoint);
    void PayForShot();

    Handle<gm::AudioSource> _audioSource;
};
} // namespace gm
