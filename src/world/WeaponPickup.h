#pragma once

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "world/Pickup.h"

#include <string>
#include <vector>

namespace gm
{
class ParticleSystem;
class SpriteRenderer;

// Switches the hero to WeaponName, or raises it a tier when the hero already holds it. While
// on screen it shows the tier taking it would give (art, glow, badge), following weapon
// changes as they happen. It keeps out of the mini boss's fight zone.
//
// The per-tier lists may be shorter than the tiers: a missing entry is skipped (the art or
// glow stays as it was).
class WeaponPickup : public Pickup
{
public:
    WeaponPickup() { PickupType = EPickupType::Weapon; }

    std::string WeaponName;
    Handle<gm::SpriteRenderer> SpriteRenderer;
    Handle<ParticleSystem> GlowParticle;
    // Entry k - 1 for tier k.
    std::vector<Sprite> Tiers;
    std::vector<const Template*> TierVfx;
    // Entry k - 2 is the badge of tier k >= 2.
    std::vector<Handle<GameObject>> UpgradeIndicators;
    std::vector<Color> TierGlow;

    int CurrentTier() const { return _currentTier; }
    void UpdateVisual();

    void OnPickup() override;
    void SpawnVfx() override;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    int _currentTier = 1;
};
} // namespace gm
