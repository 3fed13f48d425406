/*
 * Fires weapons by hand and checks what each shot costs, spawns and plays. A weapon sends its
 * bullets or beam through the effects manager, takes its price from the save, and on a lack of
 * coins has the hero, found through the run state, change to the default weapon. The tests read
 * the outcome from those places: live projectiles, lasers, the coin balance, the recorded weapon
 * changes and the temporary audio objects in the engine.
 */
#include "persistence/SaveManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/VfxManager.h"
#include "run/GameManager.h"
#include "run/PlayableCharacter.h"
#include "support/EngineFixture.h"
#include "weapons/Bullet.h"
#include "weapons/IWeaponHolder.h"
#include "weapons/Laser.h"
#include "weapons/WeaponManager.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
using gm::GameObject;
using gm::Vec3;

// A hero that only records the weapons it is handed.
class WeaponHolder : public gm::PlayableCharacter, public gm::IWeaponHolder
{
public:
    std::vector<std::pair<std::string, int>> changes;
    // Left empty so that the base class does no work of its own each frame.
    void Update() override {}
    void ChangeWeapon(const std::string& weaponName, int forceTier) override
    {
        changes.emplace_back(weaponName, forceTier);
    }
};

// A run in progress with a gun, a hero holding it, and the effects and weapon managers.
class WeaponFireTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // No sound device is needed: sources still run out with the engine's steps, which the
        // sound test relies on.
        gm::AudioSystem::Get().SetBackend(nullptr);
        game = gm::GameManager::Instance();
        game->Status = gm::GameManager::GameStatus::GameInProgress;
        vfx = gm::VfxManager::Instance();
        scene()
            .CreateObject("WeaponManager")
            .AddConfigured<gm::WeaponManager>(
                [](gm::WeaponManager& m)
                {
                    m.DefaultWeaponName = "Pistol";
                    // Tier 2 differs from the tier 1 of the fallback, so the coin test can tell
                    // the two apart.
                    m.DefaultWeaponTier = 2;
                });
        holder = &scene().CreateObject("BulletHolder");
        gun = &scene().CreateObject("Gun");
        gun->GetTransform().SetPosition(Vec3(3, 1, 0));
        hero = &scene().CreateObject("Hero").AddComponent<WeaponHolder>();
        game->SingletonPlayer = hero;
    }

    // The template and sound belong to the fixture and the weapon keeps only pointers, so it must
    // not outlive the test.
    gm::Weapon BulletWeapon(int projectiles = 1, float gapAngle = 10.0f)
    {
        gm::Weapon w;
        w.WeaponName = "Gun";
        w.Settings.BulletTemplate = &bullet;
        w.Settings.BulletDamage = 2.5f;
        w.Settings.ProjectileAmount = projectiles;
        w.Settings.ProjectileGapAngle = gapAngle;
        w.Settings.FireSounds = {&shot};
        return w;
    }

    gm::Weapon LaserWeapon()
    {
        gm::Weapon w;
        w.WeaponName = "Laser";
        w.Settings.IsLaser = true;
        w.Settings.LaserLineRenderer = &beam;
        w.Settings.LaserDamage = 6.0f;
        w.Settings.FireSounds = {&shot};
        return w;
    }

    void Fire(gm::Weapon& w) { w.Fire(&holder->GetTransform(), &gun->GetTransform()); }

    // Each playing sound has an object named TempAudio; one already marked for destruction is over
    // and is left out.
    int Sounds() const
    {
        int n = 0;
        for (const auto& o : engine.Objects())
            if (!o->IsDestroyPending() && o->Name() == "TempAudio")
                ++n;
        return n;
    }

    // Stopped bullets stay in the list for reuse, and a handle may be empty, so both are checked.
    int LiveBullets() const
    {
        int n = 0;
        for (const auto& h : vfx->Projectiles())
            if (h && h->ActiveSelf())
                ++n;
        return n;
    }

    gm::Template bullet{"TestBullet", [](GameObject& root)
                        {
                            root.SetLayer(gm::Layers::kBullets);
                            root.AddConfigured<gm::Rigidbody2D>([](gm::Rigidbody2D& rb)
                                                                { rb.SetGravityScale(0); });
                            root.AddComponent<gm::CircleCollider2D>();
                            root.AddConfigured<gm::Bullet>(
                                [](gm::Bullet& b)
                                {
                                    b.Speed = 10.0f;
                                    // Longer than a test here runs, so no bullet times out before
                                    // it is counted.
                                    b.DestroyTime = 5.0f;
                                });
                        }};
    gm::Template beam{"TestBeam", [](GameObject& root) { root.AddComponent<gm::Laser>(); }};
    gm::AudioClip shot{"shot", 1000, std::vector<float>(500)}; // 0.5 s

    gm::GameManager* game = nullptr;
    gm::VfxManager* vfx = nullptr;
    GameObject* holder = nullptr;
    GameObject* gun = nullptr;
    WeaponHolder* hero = nullptr;
};

TEST_F(WeaponFireTest, CoinGunPaysPerShotAndFallsBackToTheDefaultWeaponWhenCoinsRunOut)
{
    gm::SaveManager& save = *gm::SaveManager::Instance();
    // Sets the balance to exactly 3 whatever the save held before.
    save.ModifyCoins(3 - save.GetCoins());
    gm::Weapon scg = BulletWeapon();
    scg.WeaponName = "SCG";
    scg.Settings.CostPerShot = 2;

    Fire(scg);
    EXPECT_EQ(save.GetCoins(), 1);
    EXPECT_TRUE(hero->changes.empty());
    EXPECT_EQ(LiveBullets(), 1);

    // 3 coins less a price of 2 leave 1, which cannot pay for this shot.
    Fire(scg);
    EXPECT_EQ(save.GetCoins(), 1) << "the shot that finds too few coins is free";
    ASSERT_EQ(hero->changes.size(), 1u);
    EXPECT_EQ(hero->changes[0], (std::pair<std::string, int>("Pistol", 1))) << "tier 1, not the default tier";
    EXPECT_EQ(LiveBullets(), 2) << "and it is still fired";

    // The price reached the save file.
    save.Load();
    EXPECT_EQ(save.GetCoins(), 1);

    // A free weapon never touches the coins.
    gm::Weapon free = BulletWeapon();
    Fire(free);
    EXPECT_EQ(save.GetCoins(), 1);
    EXPECT_EQ(hero->changes.size(), 1u);
}

// With n projectiles the angles are (i - (n - 1) / 2) times the gap. For 4 and a gap of 6 that
// gives -9, -3, 3 and 9, with none straight ahead.
TEST_F(WeaponFireTest, ProjectilesFanSymmetricallyAboutTheGun)
{
    const struct
    {
        int n;
        float gap;
        std::vector<float> angles;
    } cases[] = {
        {1, 10.0f, {0.0f}},
        {3, 10.0f, {-10.0f, 0.0f, 10.0f}},
        {4, 6.0f, {-9.0f, -3.0f, 3.0f, 9.0f}},
    };
    // The turned gun shows that the fan follows it and not the x axis; the 20 degrees are
    // subtracted again below.
    gun->GetTransform().SetEulerAngles(Vec3(0, 0, 20));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n);
        for (const auto& h : vfx->Projectiles())
            if (h)
                h->SetActive(false);
        gm::Weapon w = BulletWeapon(c.n, c.gap);
        Fire(w);
        std::vector<float> angles;
        for (const auto& h : vfx->Projectiles())
            if (h && h->ActiveSelf())
            {
                const Vec3 right = h->GetTransform().Right();
                angles.push_back(std::atan2(right.y, right.x) * 180.0f / 3.14159265f - 20.0f);
                EXPECT_FLOAT_EQ(h->GetComponent<gm::Bullet>()->Damage, 2.5f);
            }
        // The list is in pool order, which need not be the order of the angles.
        std::sort(angles.begin(), angles.end());
        ASSERT_EQ(angles.size(), c.angles.size());
        for (std::size_t i = 0; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i], c.angles[i], 1e-3f);
    }
}

TEST_F(WeaponFireTest, ALasersSoundIsNotRestartedWhilePlayingABulletWeaponsIsEveryShot)
{
    const struct
    {
        const char* what;
        bool laser;
        int soundsAfterTwoShots;
    } cases[] = {{"laser", true, 1}, {"bullets", false, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        gm::Weapon w = c.laser ? LaserWeapon() : BulletWeapon();
        Fire(w);
        const gm::Handle<gm::AudioSource> first = w.FireSoundSource();
        ASSERT_TRUE(first);
        Frames(6); // 0.2 s into the 0.5 s sound
        Fire(w);
        EXPECT_EQ(Sounds(), c.soundsAfterTwoShots);
        // A laser keeps its running source; each bullet shot gets a new one and the old plays on,
        // hence two sounds.
        EXPECT_EQ(w.FireSoundSource() == first, c.laser);

        // Once the sound is over, the next shot plays it again, laser or not.
        Frames(15);
        // 15 frames are 0.5 s, so both sounds are over; the handle turns empty because the
        // temporary object is destroyed with its sound.
        ASSERT_FALSE(first);
        Fire(w);
        EXPECT_TRUE(w.FireSoundSource());
        EXPECT_TRUE(w.FireSoundSource()->IsPlaying());

        w.StopSfx();
        EXPECT_FALSE(w.FireSoundSource()->IsPlaying());
        // 20 frames outlast the 0.5 s clip, so the next case starts its count at zero.
        Frames(20);
    }
}

TEST_F(WeaponFireTest, ALaserWeaponSwitchesOnItsBeamInsteadOfFiringBullets)
{
    gm::Weapon w = LaserWeapon();
    w.Settings.BulletTemplate = &bullet; // ignored for a laser
    Fire(w);
    Fire(w);
    ASSERT_EQ(vfx->Lasers().size(), 1u) << "one beam per template, reused";
    const gm::Handle<GameObject> laser = vfx->Lasers()[0];
    ASSERT_TRUE(laser);
    EXPECT_TRUE(laser->ActiveSelf());
    // The damage comes from the weapon's settings, not from the beam's template, which leaves it
    // unset.
    EXPECT_FLOAT_EQ(laser->GetComponent<gm::Laser>()->Damage, 6.0f);
    EXPECT_TRUE(vfx->Projectiles().empty());
}

TEST_F(WeaponFireTest, FireSoundsArePickedUniformlyAndASilentWeaponStaysSilent)
{
    gm::AudioClip a{"a", 1000, std::vector<float>(10)}, b{"b", 1000, std::vector<float>(10)},
        cl{"c", 1000, std::vector<float>(10)};
    gm::Weapon w = BulletWeapon();
    w.Settings.FireSounds = {&a, &b, &cl};
    std::map<const gm::AudioClip*, int> picks;
    for (int i = 0; i < 600; ++i)
        ++picks[w.GetRandomFireSound()];
    ASSERT_EQ(picks.size(), 3u);
    // An even pick gives about 200 of 600 each. The spread is about 11.5, so a bound of 150 is
    // over four deviations away and chance failures are rare.
    for (const auto& [clip, count] : picks)
        EXPECT_GT(count, 150) << clip->Name();

    w.Settings.FireSounds.clear();
    EXPECT_EQ(w.GetRandomFireSound(), nullptr);
    Fire(w);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(LiveBullets(), 1);
}
} // namespace
