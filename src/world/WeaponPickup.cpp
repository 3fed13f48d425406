/*
 * Recomputes each frame which tier the pickup stands for and redraws it to match. The same tier
 * selects the effect in SpawnVfx.
 */
#include "world/WeaponPickup.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "weapons/Weapon.h"
#include "world/MiniBossPresence.h"

#include <algorithm>

namespace gm
{
void WeaponPickup::Start()
{
    UpdateVisual();
}

void WeaponPickup::Update()
{
    const Player* hero = HeroPlayer();
    if (!hero)
        return;
    const Weapon* weapon = hero->CurrentWeapon();
    // Holding this weapon at tier 2 gives 3, and at tier 3 stays 3; another weapon or none gives
    // 1.
    _currentTier = weapon && weapon->WeaponName == WeaponName ? std::min(3, weapon->WeaponTier + 1) : 1;
    UpdateVisual();
}

void WeaponPickup::UpdateVisual()
{
    const auto index = static_cast<std::size_t>(_currentTier - 1);
    if (gm::SpriteRenderer* sprite = SpriteRenderer.Get(); sprite && index < Tiers.size())
        sprite->Sprite = Tiers[index];
    if (ParticleSystem* glow = GlowParticle.Get(); glow && index < TierGlow.size())
        glow->Main.StartColor = TierGlow[index];
    // All badges go off first, so a tier change cannot leave two showing.
    for (const auto& badge : UpgradeIndicators)
        if (GameObject* b = badge.Get())
            b->SetActive(false);
    // Tier 2 needs one entry and uses index 0, tier 3 needs two and uses index 1. Tier 1 has no
    // badge and would make the index negative.
    if (_currentTier != 1 && UpgradeIndicators.size() >= static_cast<std::size_t>(_currentTier - 1))
        if (GameObject* b = UpgradeIndicators[static_cast<std::size_t>(_currentTier - 2)].Get())
            b->SetActive(true);
}

void WeaponPickup::SpawnVfx()
{
    // With three entries, tiers 1 and 2 show their own effect and tier 3 the common one.
    if (_currentTier < static_cast<int>(TierVfx.size()))
        ShowVfx(TierVfx[static_cast<std::size_t>(_currentTier - 1)]);
    else
        Pickup::SpawnVfx();
}

void WeaponPickup::OnPickup()
{
    Pickup::OnPickup();
    if (Player* hero = HeroPlayer())
        hero->ChangeWeapon(WeaponName, 1);
}

void WeaponPickup::FixedUpdate()
{
    if (!MiniBossPresence::Showing)
        return;
    // Positive when the boss is to the right. A pickup at x = 10 is switched off while the boss is
    // between 5 and 25, both ends excluded.
    const float dx = MiniBossPresence::LatestPosition.x - GetTransform().Position().x;
    if (dx > -5.0f && dx < 15.0f)
        GetGameObject().SetActive(false);
}
} // namespace gm
