/*
 * Checks the weapon catalogue twice: first as plain data, then by building and firing its entries
 * in a live scene. The data tests walk a flat list of pointers into one Categories() result and
 * check keys, tiers, sounds, fire settings and the rise in damage from tier to tier. The scene
 * tests instantiate each entry's beam or bullet template, then fire each weapon of the manager
 * that AddWeaponManager builds. Lasers and bullet weapons take separate branches throughout,
 * because they use different templates and are tracked in different lists.
 */
#include "scenes/WeaponCatalogue.h"

#include "persistence/SaveManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/VfxManager.h"
#include "run/GameManager.h"
#include "scenes/art/RobotArt.h"
#include "support/EngineFixture.h"
#include "weapons/Bullet.h"
#include "weapons/Laser.h"
#include "weapons/WeaponCategory.h"
#include "weapons/WeaponManager.h"

#include <algorithm>
#include <map>
#include <set>

namespace
{
using gm::Weapon;

// The pointers lead into the caller's categories and nothing is copied, so that vector must
// outlive the result and stay unchanged. The tests therefore keep it in a local instead of passing
// Categories() straight in.
std::vector<const Weapon*> Entries(const std::vector<gm::WeaponCategory>& categories)
{
    std::vector<const Weapon*> out;
    for (const auto& c : categories)
        for (const Weapon& w : c.Weapons)
            out.push_back(&w);
    return out;
}

// Damage a weapon deals per second of steady fire, all its projectiles hitting.
float DamageRate(const gm::WeaponSettings& s)
{
    // LaserDamage is taken as a rate per second already, so gaps and projectile counts play no
    // part for a laser.
    if (s.IsLaser)
        return s.LaserDamage;
    // A burst of n shots has n - 1 gaps inside it, then one auto-fire gap before the next. With 3
    // shots 0.1 s apart and an auto-fire gap of 0.5 s the cycle is 0.7 s; 10 damage a bullet, one
    // projectile a shot, then gives 30 / 0.7, about 43 per second. A single shot leaves just the
    // auto-fire gap.
    const float cycle = s.AutoFireGapTime + static_cast<float>(s.BurstProjectileAmount - 1) * s.BurstGapTime;
    return s.BulletDamage * static_cast<float>(s.BurstProjectileAmount * s.ProjectileAmount) / cycle;
}

TEST(WeaponCatalogueTest, EveryWeaponHasThreeTiersItsOwnSoundsAndAHeroSkin)
{
    const auto categories = gm::WeaponCatalogue::Categories();
    const auto entries = Entries(categories);
    // Stops here on an empty catalogue, since front() below needs an entry.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front()->WeaponName, gm::WeaponCatalogue::kDefaultWeapon);
    EXPECT_EQ(entries.front()->WeaponTier, 1);

    const auto skins = gm::art::RobotSkinNames();
    // A set hides a repeated tier, so duplicates are caught through the keys instead.
    std::map<std::string, std::set<int>> tiers;
    std::map<const gm::AudioClip*, std::string> soundOwner;
    std::set<std::string> keys;
    for (const Weapon* w : entries)
    {
        SCOPED_TRACE(gm::WeaponManager::Key(w->WeaponName, w->WeaponTier));
        const gm::WeaponSettings& s = w->Settings;
        EXPECT_TRUE(keys.insert(gm::WeaponManager::Key(w->WeaponName, w->WeaponTier)).second) << "key twice";
        tiers[w->WeaponName].insert(w->WeaponTier);
        EXPECT_NE(std::find(skins.begin(), skins.end(), s.HeroSkinName), skins.end()) << s.HeroSkinName;
        ASSERT_FALSE(s.FireSounds.empty());
        for (const gm::AudioClip* clip : s.FireSounds)
        {
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->Length(), 0.05f);
            // Headless runs time the sound by the length declared before it is made.
            EXPECT_EQ(clip->Samples().size(), clip->Frames());
            // emplace keeps the first owner of a clip and returns it when the clip is met again.
            // Tiers of one weapon may thus share a sound, while a second weapon name using it
            // fails.
            const auto [it, fresh] = soundOwner.emplace(clip, w->WeaponName);
            EXPECT_TRUE(fresh || it->second == w->WeaponName) << "a sound shared with " << it->second;
        }
        // The scene test below dereferences whichever template the entry's kind calls for.
        if (s.IsLaser)
            EXPECT_NE(s.LaserLineRenderer, nullptr);
        else
            EXPECT_NE(s.BulletTemplate, nullptr);
        EXPECT_GE(s.ProjectileAmount, 1);
        // DamageRate relies on this and on the positive gap: a burst of 0 would count -1 gaps.
        EXPECT_GE(s.BurstProjectileAmount, 1);
        EXPECT_GT(s.AutoFireGapTime, 0.0f) << "a zero gap would fire every frame";
        if (w->WeaponName == gm::WeaponCatalogue::kCoinGun)
            EXPECT_GT(s.CostPerShot, 0);
        else
            EXPECT_EQ(s.CostPerShot, 0);
    }
    EXPECT_GE(tiers.size(), 5u) << "the default, the coin gun and at least three more";
    EXPECT_TRUE(tiers.count(std::string(gm::WeaponCatalogue::kCoinGun)));
    EXPECT_TRUE(
        std::any_of(entries.begin(), entries.end(), [](const Weapon* w) { return w->Settings.IsLaser; }));
    // Equality fails on a missing tier and on an extra one alike.
    for (const auto& [name, found] : tiers)
        EXPECT_EQ(found, (std::set<int>{1, 2, 3})) << name;
}

TEST(WeaponCatalogueTest, EachTierHitsHarderThanTheOneBelow)
{
    const auto categories = gm::WeaponCatalogue::Categories();
    std::map<std::string, std::map<int, const Weapon*>> byName;
    for (const Weapon* w : Entries(categories))
        byName[w->WeaponName][w->WeaponTier] = w;
    for (const auto& [name, byTier] : byName)
        for (int t = 2; t <= 3; ++t)
        {
            // at() throws when a tier is missing, which fails the test instead of reading a null
            // entry. If tier 1 deals 40 per second, tier 2 must deal more than 50, and tier 3 is
            // then measured against tier 2's own figure.
            const gm::WeaponSettings& lower = byTier.at(t - 1)->Settings;
            const gm::WeaponSettings& upper = byTier.at(t)->Settings;
            // A gain a player feels, not a rounding: at least a quarter more.
            EXPECT_GT(DamageRate(upper), 1.25f * DamageRate(lower)) << name << " tier " << t;
        }
}

class WeaponCatalogueScene : public EngineTest
{
protected:
    void SetUp() override { gm::AudioSystem::Get().SetBackend(nullptr); }
};

TEST_F(WeaponCatalogueScene, TemplatesMakeBulletsAndBeamsThatWork)
{
    const auto categories = gm::WeaponCatalogue::Categories();
    for (const Weapon* w : Entries(categories))
    {
        SCOPED_TRACE(gm::WeaponManager::Key(w->WeaponName, w->WeaponTier));
        if (w->Settings.IsLaser)
        {
            gm::GameObject& beam = scene().Instantiate(*w->Settings.LaserLineRenderer);
            EXPECT_NE(beam.GetComponent<gm::Laser>(), nullptr);
            const auto* line = beam.GetComponent<gm::LineRenderer>();
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->PositionCount(), 2);
            // A laser entry need not have a bullet template, so it must not reach the checks
            // below.
            continue;
        }
        gm::GameObject& shot = scene().Instantiate(*w->Settings.BulletTemplate);
        EXPECT_TRUE(shot.CompareTag("Bullet"));
        EXPECT_EQ(shot.Layer(), gm::Layers::kBullets);
        const auto* bullet = shot.GetComponent<gm::Bullet>();
        ASSERT_NE(bullet, nullptr);
        EXPECT_GT(bullet->Speed, 0.0f);
        EXPECT_GT(bullet->DestroyTime, 0.0f);
        ASSERT_NE(shot.GetComponent<gm::Rigidbody2D>(), nullptr);
        // Without gravity a shot keeps a straight line.
        EXPECT_FLOAT_EQ(shot.GetComponent<gm::Rigidbody2D>()->GravityScale(), 0.0f);
        const auto* collider = shot.GetComponent<gm::Collider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->IsTrigger()) << "bullets learn of their hits from collisions";
        const auto* sprite = shot.GetComponent<gm::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(static_cast<bool>(sprite->Sprite));
    }
}

TEST_F(WeaponCatalogueScene, EveryEntryFiresFromTheGameScenesManager)
{
    auto* game = gm::GameManager::Instance();
    game->Status = gm::GameManager::GameStatus::GameInProgress;
    gm::VfxManager* vfx = gm::VfxManager::Instance();
    gm::SaveManager& save = *gm::SaveManager::Instance();
    // ModifyCoins takes a change, not a total: a save holding 30 gets 70 more. The loop never tops
    // the sum up, so all charges come out of these 100 coins.
    save.ModifyCoins(100 - save.GetCoins());
    gm::WeaponManager& manager = gm::AddWeaponManager(scene());
    gm::GameObject& holder = scene().CreateObject("BulletHolder");
    gm::GameObject& gun = scene().CreateObject("GunPoint");

    ASSERT_NE(manager.DefaultWeapon(), nullptr);
    EXPECT_EQ(manager.DefaultWeapon()->WeaponName, gm::WeaponCatalogue::kDefaultWeapon);
    EXPECT_EQ(manager.DefaultWeapon()->WeaponTier, 1);
    EXPECT_EQ(manager.GetWeaponByNameAndTier("SCG", 1)->WeaponName, "SCG");

    for (Weapon* w : manager.GetAllWeapons())
    {
        SCOPED_TRACE(gm::WeaponManager::Key(w->WeaponName, w->WeaponTier));
        // Earlier shots may still be alive, so the checks compare growth since these readings, not
        // totals.
        const std::size_t bullets = vfx->Projectiles().size();
        const std::size_t beams = vfx->Lasers().size();
        const int coins = save.GetCoins();
        w->Fire(&holder.GetTransform(), &gun.GetTransform());
        EXPECT_TRUE(w->FireSoundSource());
        if (w->Settings.IsLaser)
            EXPECT_EQ(vfx->Lasers().size(), beams + 1);
        else
            EXPECT_EQ(vfx->Projectiles().size(),
                      bullets + static_cast<std::size_t>(w->Settings.ProjectileAmount));
        EXPECT_EQ(save.GetCoins(), coins - w->Settings.CostPerShot);
        // Whatever this frame adds or removes does not disturb the next entry, whose readings are
        // taken afresh.
        Frames(1);
    }
}
} // namespace
