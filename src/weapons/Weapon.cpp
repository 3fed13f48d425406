/*
 * Carries out one shot of a catalogue entry: sound, then payment, then beam or bullets. Payment
 * never cancels the shot, while a missing effects manager ends it after the sound and price are
 * dealt with. The sound source is kept between shots, so that a laser's running sound can be
 * recognised and StopSfx can end it.
 */
#include "weapons/Weapon.h"

#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "run/GameManager.h"
#include "run/PlayableCharacter.h"
#include "weapons/IWeaponHolder.h"
#include "weapons/WeaponManager.h"

namespace gm
{
const AudioClip* Weapon::GetRandomFireSound() const
{
    const auto& sounds = Settings.FireSounds;
    if (sounds.empty())
        return nullptr;
    Engine* engine = Engine::Active();
    // Without an active engine the first sound is taken. The index is used unchecked, so Range
    // must leave out its upper bound.
    const int index = engine ? engine->GetRandom().Range(0, static_cast<int>(sounds.size())) : 0;
    return sounds[static_cast<std::size_t>(index)];
}

void Weapon::StopSfx()
{
    if (_audioSource && _audioSource->IsPlaying())
        _audioSource->Stop();
}

void Weapon::PlayFireSound(const Transform* gunpoint)
{
    const AudioClip* clip = GetRandomFireSound();
    if (!clip)
        return;
    // A beam hums on through the bursts; restarting it every shot would stutter.
    if (Settings.IsLaser && _audioSource && _audioSource->IsPlaying())
        return;
    // Replaces the earlier handle, so StopSfx acts on the newest sound only.
    if (SoundManager* sound = SoundManager::Instance())
        _audioSource = sound->PlaySound(clip, gunpoint ? gunpoint->Position() : Vec3(0.0f), false, false);
}

void Weapon::PayForShot()
{
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    // At a price of 5, exactly 5 coins still pay and leave 0; 4 coins are left untouched and lead
    // to the weapon change.
    if (save->GetCoins() >= Settings.CostPerShot)
    {
        save->ModifyCoins(-Settings.CostPerShot);
        return;
    }
    const GameManager* game = GameManager::Registered();
    // The hero is stored under another type, so the cast finds out whether it can hold weapons;
    // null leads to the log line below.
    auto* holder = game ? dynamic_cast<IWeaponHolder*>(game->SingletonPlayer.Get()) : nullptr;
    const WeaponManager* weapons = WeaponManager::Instance();
    if (holder && weapons)
        holder->ChangeWeapon(weapons->DefaultWeaponName, 1);
    else
        log::Debug("{}: out of coins, but no hero holds it to change weapon", WeaponName);
}

void Weapon::Fire(Transform* bulletHolder, Transform* gunpoint)
{
    PlayFireSound(gunpoint);
    if (Settings.CostPerShot > 0)
        PayForShot();

    VfxManager* vfx = VfxManager::Instance();
    if (!vfx)
        return;
    if (Settings.IsLaser)
    {
        // A laser ignores ProjectileAmount and the gap angle.
        vfx->SpawnLaser(Settings.LaserLineRenderer, gunpoint, Settings.GunPointOffset, Settings.LaserDamage);
        return;
    }
    // Subtracting half the total spread centres the fan: three bullets 10 degrees apart leave at
    // -10, 0 and 10, two at -5 and 5, and a single one at 0.
    const int n = Settings.ProjectileAmount;
    const float g = Settings.ProjectileGapAngle;
    for (int i = 0; i < n; ++i)
        vfx->SpawnBullet(Settings.BulletTemplate, bulletHolder, Settings.GunPointOffset,
                         Settings.BulletDamage,
                         g * static_cast<float>(i) - g * static_cast<float>(n - 1) / 2.0f, gunpoint);
}
} // namespace gm
