/*
 * Checks what pickups do to the game state, the hero, the HUD and the pickup tally. Most tests
 * assemble a pickup with MakePickup and hand it a collider through Touch, so the effect follows at
 * once without waiting for a physics contact. A recording HUD, registered with the scene, lets the
 * calls be compared in order. The last test covers simpler pickables, which need no body or
 * collider and are given the touching object directly.
 */
#include "../enemies/EnemyFixture.h"
#include "enemies/Zombie.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/WeaponCatalogue.h"
#include "weapons/Weapon.h"
#include "world/AntiVirusPickup.h"
#include "world/Coin.h"
#include "world/CoinPickup.h"
#include "world/HealthPickup.h"
#include "world/MiniBossPresence.h"
#include "world/SpeedBonus.h"
#include "world/WeaponPickup.h"
#include "world/WorldTally.h"

using gm::Vec3;

namespace
{
// Records the HUD calls a pickup makes, in order.
class OrderHud : public gm::Component, public gm::IRunHud
{
public:
    std::vector<std::string> calls;
    // Registration follows the enabled state, so the scene doesn't keep a pointer to this HUD
    // after it is disabled.
    void OnEnable() override { GetScene().RegisterInterface<gm::IRunHud>(this); }
    void OnDisable() override { GetScene().UnregisterInterface<gm::IRunHud>(this); }
    void Initialize() override {}
    void RefreshCoins() override { calls.emplace_back("coins"); }
    void RefreshPoints() override {}
    void RefreshTimeLeft() override { calls.emplace_back("timeLeft"); }
    void InitializeLives() override {}
    void SetLevelName(std::string_view) override {}
    void FaderOn(bool, float) override {}
    void SetCountdownActive(bool) override {}
    bool SetCountdownText(std::string_view) override { return true; }
    void SetReviveScreen(bool) override {}
    void RefreshPlayerHealth() override { calls.emplace_back("health"); }
    void RefreshPlayerInfection() override { calls.emplace_back("infection"); }
    void AnimateTimer() override { calls.emplace_back("animateTimer"); }
    void AnimateHealth() override { calls.emplace_back("animateHealth"); }
    gm::GameObject* HudObject() override { return &GetGameObject(); }
};

class PickupTest : public EnemyTest
{
protected:
    // The pickup itself goes on last, so the body, trigger and mover are already on the object
    // when it is added. The callback sets its fields through AddConfigured, as for the other
    // parts.
    template <typename P, typename Configure> P& MakePickup(Configure configure)
    {
        gm::GameObject& root = scene().CreateObject("Pickup");
        root.GetTransform().SetPosition(Vec3(6, 0, 0));
        root.AddConfigured<gm::Rigidbody2D>([](gm::Rigidbody2D& rb)
                                            { rb.SetBodyType(gm::RigidbodyType2D::Kinematic); });
        root.AddConfigured<gm::CircleCollider2D>(
            [](gm::CircleCollider2D& c)
            {
                c.SetRadius(0.4f);
                c.SetIsTrigger(true);
            });
        root.AddConfigured<gm::MovingObject>([](gm::MovingObject& m) { m.Speed = 10.0f; });
        return root.AddConfigured<P>(configure);
    }

    // The object passed in must carry a Collider2D, since the result of the lookup is dereferenced
    // unchecked.
    void Touch(gm::Pickup& p, gm::GameObject& who)
    {
        p.OnTriggerEnter2D(*who.GetComponent<gm::Collider2D>());
    }
};
} // namespace

TEST_F(PickupTest, EffectsAndTheirHudOrder)
{
    // The HUD and the tally are created before the first touch; the counts at the end of the test
    // cover all three pickups.
    auto& hud = scene().CreateObject("Hud").AddComponent<OrderHud>();
    gm::WorldTally& tally = scene().CreateObject("Tally").AddComponent<gm::WorldTally>();

    auto& coin = MakePickup<gm::CoinPickup>([](gm::CoinPickup& c) { c.Score = 5; });
    const int coins = game->Coins;
    Touch(coin, hero->GetGameObject());
    EXPECT_EQ(game->Coins, coins + 5);
    EXPECT_FALSE(coin.GetGameObject().ActiveSelf());
    EXPECT_EQ(coin.GetComponent<gm::MovingObject>()->Direction, Vec3(0.0f)) << "stopped where it was taken";
    EXPECT_EQ(coin.GetComponent<gm::Rigidbody2D>()->Constraints(), gm::RigidbodyConstraints2D::FreezeAll);
    // Taking the coin set its direction to zero and froze its body. Switching it on again has to
    // undo both, or a reused coin would hang still.
    coin.GetGameObject().SetActive(true);
    EXPECT_EQ(coin.GetComponent<gm::MovingObject>()->Direction, Vec3(-1, 0, 0))
        << "restored on the next life";
    EXPECT_EQ(coin.GetComponent<gm::Rigidbody2D>()->Constraints(), gm::RigidbodyConstraints2D::None);

    hero->Hit(10.0f, nullptr, nullptr, Vec3(0.0f), false);
    ASSERT_FLOAT_EQ(HeroHealth(), 90.0f);
    hud.calls.clear();
    // 90 plus 30 would be 120, so the result shows the cap at 100.
    auto& health = MakePickup<gm::HealthPickup>([](gm::HealthPickup& h) { h.Health = 30.0f; });
    Touch(health, hero->GetGameObject());
    EXPECT_FLOAT_EQ(HeroHealth(), 100.0f) << "capped at the total";
    // Only the last two calls are compared, and this size check keeps end() - 2 inside the list.
    ASSERT_GE(hud.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(hud.calls.end() - 2, hud.calls.end()),
              (std::vector<std::string>{"health", "animateHealth"}));

    // The whole list is compared below, so calls left from the health pickup would make it fail.
    hud.calls.clear();
    const float timeLeft = game->TimeLeft;
    auto& antiVirus = MakePickup<gm::AntiVirusPickup>([](gm::AntiVirusPickup& a) { a.Time = 10.0f; });
    Touch(antiVirus, hero->GetGameObject());
    EXPECT_FLOAT_EQ(game->TimeLeft, timeLeft + 10.0f);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"animateTimer", "timeLeft", "infection"}));

    EXPECT_EQ(tally.Pickups(gm::EPickupType::Coin), 1);
    EXPECT_EQ(tally.Pickups(gm::EPickupType::Health), 1);
    EXPECT_EQ(tally.Pickups(gm::EPickupType::AntiVirus), 1);
}

TEST_F(PickupTest, OnlyTheHeroTakesPickups)
{
    auto& coin = MakePickup<gm::CoinPickup>([](gm::CoinPickup& c) { c.Score = 5; });
    // The zombie stands at the pickup's own position and its collider is passed in like the
    // hero's, so only who it is can make the difference.
    auto& zombie = MakeEnemy<gm::Zombie>(Vec3(6, 0, 0), false, [](auto&) {});
    const int coins = game->Coins;
    Touch(coin, zombie.GetGameObject());
    EXPECT_TRUE(coin.GetGameObject().ActiveSelf());
    EXPECT_EQ(game->Coins, coins);
}

// The pickup shows the tier taking it would give; lists shorter than the tiers are skipped.
TEST_F(PickupTest, WeaponPickupShowsTheNextTierAndItsBadge)
{
    gm::AddWeaponManager(scene());
    Steps(1);
    // Changing to the weapon already held raises its tier by one, which is how the hero climbs
    // from tier 1 to 2 further down. The pickup therefore shows the held tier plus one.
    hero->ChangeWeapon("Minigun", 1);
    ASSERT_NE(hero->CurrentWeapon(), nullptr);
    auto& pickup = MakePickup<gm::WeaponPickup>(
        [&](gm::WeaponPickup& w)
        {
            w.WeaponName = "Minigun";
            w.TierGlow = {gm::Color::White()}; // one entry for three tiers
        });
    auto& sprite = pickup.GetGameObject().AddComponent<gm::SpriteRenderer>();
    pickup.SpriteRenderer = sprite;
    gm::GameObject& badge2 = scene().CreateObject("Badge2", &pickup.GetGameObject());
    gm::GameObject& badge3 = scene().CreateObject("Badge3", &pickup.GetGameObject());
    // Badges start at tier 2: index 0 is for tier 2, index 1 for tier 3, and tier 1 shows none.
    pickup.UpgradeIndicators = {badge2, badge3};

    // The tier and badges are brought up to date as the game steps, so each change below is
    // followed by a step before it is checked.
    Steps(1);
    EXPECT_EQ(pickup.CurrentTier(), 2);
    EXPECT_TRUE(badge2.ActiveSelf());
    EXPECT_FALSE(badge3.ActiveSelf());
    hero->ChangeWeapon("Minigun", 1); // now tier 2
    Steps(1);
    EXPECT_EQ(pickup.CurrentTier(), 3);
    EXPECT_FALSE(badge2.ActiveSelf());
    EXPECT_TRUE(badge3.ActiveSelf());
    Touch(pickup, hero->GetGameObject());
    EXPECT_EQ(hero->CurrentWeapon()->WeaponTier, 3);
    // Taking the pickup switched it off. Back on, with the hero at tier 3, it stays at 3 and
    // doesn't go on to 4.
    pickup.GetGameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(pickup.CurrentTier(), 3) << "the cap";

    // The hero holds a Minigun, so a different weapon starts again at tier 1 and both badges go
    // dark.
    pickup.WeaponName = "Shotgun";
    Steps(1);
    EXPECT_EQ(pickup.CurrentTier(), 1);
    EXPECT_FALSE(badge2.ActiveSelf());
    EXPECT_FALSE(badge3.ActiveSelf());
    Touch(pickup, hero->GetGameObject());
    EXPECT_EQ(hero->CurrentWeapon()->WeaponName, "Shotgun");
    EXPECT_EQ(hero->CurrentWeapon()->WeaponTier, 1);
}

TEST_F(PickupTest, WeaponPickupsKeepOutOfTheMiniBossFightZone)
{
    struct Case
    {
        float pickupX;
        bool stays;
    };
    // These are static and outlive the scene, so Showing is set back at the end; left true, it
    // would affect weapon pickups in later tests.
    gm::MiniBossPresence::Showing = true;
    gm::MiniBossPresence::LatestPosition = Vec3(20, 0, 0);
    // The zone isn't symmetric about the boss at x 20: a pickup 10 to the left is removed, while
    // on the right one 4 away is removed and one 6 away stays.
    for (const Case c : {Case{10.0f, false}, Case{0.0f, true}, Case{24.0f, false}, Case{26.0f, true}})
    {
        auto& pickup = MakePickup<gm::WeaponPickup>([](gm::WeaponPickup& w) { w.WeaponName = "Minigun"; });
        // Without its speed the pickup is still at the tested x when the step checks it.
        pickup.GetComponent<gm::MovingObject>()->Speed = 0.0f;
        pickup.GetTransform().SetPosition(Vec3(c.pickupX, 8, 0)); // clear of the hero
        Steps(1);
        EXPECT_EQ(pickup.GetGameObject().ActiveSelf(), c.stays) << c.pickupX;
    }
    gm::MiniBossPresence::Showing = false;
}

// The simple pickables act for the hero's character only, once per switch-on: a points chip
// adds its points, a speed bolt multiplies the runner's speed for its duration.
TEST_F(PickupTest, PickablesTakeEffectOnceForTheHerosCharacterOnly)
{
    auto& zombie = MakeEnemy<gm::Zombie>(Vec3(3, 0, 0), false, [](auto&) {});
    gm::GameObject& chipObject = scene().CreateObject("Chip");
    auto& chip = chipObject.AddConfigured<gm::Coin>([](gm::Coin& c) { c.PointsToAdd = 25; });
    gm::GameObject& boltObject = scene().CreateObject("Bolt");
    auto& bolt = boltObject.AddConfigured<gm::SpeedBonus>(
        [](gm::SpeedBonus& b)
        {
            b.SpeedFactor = 1.5f;
            b.EffectDuration = 2.0f;
        });
    // A high maximum and no acceleration leave the bolt as the only thing that changes the speed:
    // 12 times 1.5 is 18, well below 100.
    level->MaximumSpeed = 100.0f;
    level->SpeedAcceleration = 0.0f;
    level->SetSpeed(12.0f);
    Steps(1);
    // Read after the step and compared with a tolerance of 0.5, which is still far too narrow to
    // let a second award of 25 pass.
    const float points = game->Points;

    chip.TriggerEnter(zombie.GetGameObject());
    bolt.TriggerEnter(zombie.GetGameObject());
    EXPECT_TRUE(chipObject.ActiveSelf()) << "an enemy takes nothing";
    EXPECT_TRUE(boltObject.ActiveSelf());

    chip.TriggerEnter(hero->GetGameObject());
    chip.TriggerEnter(hero->GetGameObject());
    EXPECT_NEAR(game->Points - points, 25.0f, 0.5f) << "once: it is gone";
    EXPECT_FALSE(chipObject.ActiveSelf());

    bolt.TriggerEnter(hero->GetGameObject());
    EXPECT_FALSE(boltObject.ActiveSelf());
    EXPECT_NEAR(level->Speed, 18.0f, 1e-3f);
    // 1.8 seconds is inside the 2 second duration; the further 0.4 brings it to 2.2, past the end.
    Seconds(1.8f);
    EXPECT_NEAR(level->Speed, 18.0f, 1e-3f);
    Seconds(0.4f);
    EXPECT_NEAR(level->Speed, 12.0f, 1e-3f) << "back after its duration";
}
