/*
 * Checks both sides of a barricade: the harm it does to a hero or zombie in contact, and the
 * damage that shots do to it. Make builds one with fixed numbers, and Touch calls its trigger
 * handlers directly, so the number of contact steps is exact and not left to the physics. Harm to
 * the hero is read per source from the damage record, harm to zombies from their health. The last
 * tests follow a barricade through breaking and its next life, and through its hit sound.
 */
#include "enemies/Barricade.h"

#include "EnemyFixture.h"
#include "enemies/Zombie.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "presentation/SoundManager.h"
#include "run/DamageTaken.h"

using gm::Barricade;
using gm::DamageSource;
using gm::EBarricadeType;
using gm::EHarmType;
using gm::Vec2;
using gm::Vec3;

class BarricadeTest : public EnemyTest
{
protected:
    // Health 5 and damage 10 are the figures the expected values below are worked out from. The
    // trigger collider is added before the barricade itself.
    Barricade& Make(EBarricadeType type, EHarmType harm, bool zombies = false)
    {
        gm::GameObject& root = scene().CreateObject("Barricade");
        root.SetTag("Barricade");
        root.SetLayer(gm::Layers::kBarricades);
        root.GetTransform().SetPosition(Vec3(30, 0, 0));
        root.AddConfigured<gm::BoxCollider2D>(
            [](gm::BoxCollider2D& c)
            {
                c.SetSize(Vec2(0.5f, 2.0f));
                c.SetIsTrigger(true);
            });
        return root.AddConfigured<Barricade>(
            [&](Barricade& b)
            {
                b.BarricadeType = type;
                b.HarmType = harm;
                b.TotalHealth = 5.0f;
                b.DamageToPlayer = 10.0f;
                b.DamageZombies = zombies;
            });
    }
    gm::Collider2D& HeroCollider() { return *hero->GetComponent<gm::Collider2D>(); }
    // One contact with `other`: its start, then `stays` physics steps of it.
    static void Touch(Barricade& b, gm::Collider2D& other, int stays)
    {
        // No exit is sent: another call simply starts the next contact with a new enter.
        b.OnTriggerEnter2D(other);
        for (int i = 0; i < stays; ++i)
            b.OnTriggerStay2D(other);
    }
    // A running total for the whole test, zero while no record is registered, so callers compare
    // it before and after.
    float Taken(DamageSource::Type type) const
    {
        const gm::DamageTaken* t = gm::DamageTaken::Registered();
        return t ? t->By(type) : 0.0f;
    }
};

// Once: Damage at the start of each contact, nothing while it lasts. Continuous: nothing at the
// start, Damage × step on each step after. Lasers report the security laser, the rest barricade.
TEST_F(BarricadeTest, HarmsTheHeroOnceOrContinuouslyAndNamesWhatHurtIt)
{
    struct Case
    {
        EBarricadeType type;
        EHarmType harm;
        DamageSource::Type source;
        float afterTwoContacts;
    };
    // Continuous: 2 contacts of 10 steps at 10 damage and 0.02 seconds make 4. Once: 2 contacts at
    // 10 make 20, however long they last.
    const Case cases[] = {
        {EBarricadeType::Laser, EHarmType::Continuous, DamageSource::Type::SecurityLaser,
         2 * 10 * 10.0f * 0.02f},
        {EBarricadeType::Laser, EHarmType::Once, DamageSource::Type::SecurityLaser, 20.0f},
        {EBarricadeType::Spike, EHarmType::Once, DamageSource::Type::Barricade, 20.0f},
        {EBarricadeType::Wall, EHarmType::Continuous, DamageSource::Type::Barricade, 2 * 10 * 10.0f * 0.02f},
    };
    for (const Case& c : cases)
    {
        const float before = Taken(c.source);
        Barricade& b = Make(c.type, c.harm);
        Touch(b, HeroCollider(), 10);
        Touch(b, HeroCollider(), 10);
        EXPECT_NEAR(Taken(c.source) - before, c.afterTwoContacts, 1e-3f)
            << "type " << static_cast<int>(c.type) << ", harm " << static_cast<int>(c.harm);
        EXPECT_FLOAT_EQ(b.Health(), 5.0f) << "contacts never wear the barricade";
        // Heals the hero between cases, since the four together would add up to 48 damage.
        hero->OnPickupHealth(100.0f);
    }
}

TEST_F(BarricadeTest, HurtsZombiesOnlyWhenSetToAndThenMuchLess)
{
    auto& zombie = MakeEnemy<gm::Zombie>(Vec3(30, 0, 0), false, [](gm::Zombie&) {});
    Steps(1);
    Barricade& harmless = Make(EBarricadeType::Spike, EHarmType::Once, false);
    Touch(harmless, *zombie.Collider(), 5);
    EXPECT_FLOAT_EQ(zombie.Health(), 10.0f);

    Barricade& laser = Make(EBarricadeType::Laser, EHarmType::Continuous, true);
    laser.ZombieDamageDeadener = 10.0f;
    // 50 steps of 10 * 0.02 would be 10 damage, the zombie's whole health. Divided by the deadener
    // of 10 it is 1, which leaves 9.
    Touch(laser, *zombie.Collider(), 50);
    EXPECT_NEAR(zombie.Health(), 10.0f - 50 * 10.0f * 0.02f / 10.0f, 1e-3f);
}

// A broken barricade goes back to its pool and reports nothing to the run.
TEST_F(BarricadeTest, ShotApartItIsGoneWithoutATallyOrBonus)
{
    Barricade& b = Make(EBarricadeType::Wall, EHarmType::Once);
    Steps(1);
    const float timeBefore = game->TimeLeft;
    b.BulletHit(3.0f, Vec2(30, 0), Vec2(-1, 0));
    EXPECT_FLOAT_EQ(b.Health(), 2.0f);
    EXPECT_TRUE(b.GetGameObject().ActiveSelf());
    // Takes the remaining 2 health to exactly zero, which already counts as broken. Bullets and
    // lasers draw on the same health.
    b.LaserHit(2.0f, Vec2(30, 0), Vec2(-1, 0));
    EXPECT_FALSE(b.GetGameObject().ActiveSelf());
    EXPECT_EQ(game->BarricadesKilled, 0);
    EXPECT_EQ(game->GreenZombiesKilled + game->BlueZombiesKilled + game->SecurityDronesKilled, 0);
    EXPECT_FLOAT_EQ(game->TimeLeft, timeBefore);

    // Switching the object on again stands for its reuse from the pool.
    b.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(b.Health(), 5.0f) << "back to full health in its next life";
}

// The kept hit sound may be gone (its one-shot object removed after the clip, or effects were
// off when it first played): then a new one plays instead of nothing, ever again.
TEST_F(BarricadeTest, AHitSoundThatIsGoneIsPlayedAnew)
{
    gm::SoundManager* sound = gm::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    Barricade& b = Make(EBarricadeType::Wall, EHarmType::Once);
    b.TotalHealth = 100.0f;
    b.HitSound = gm::SoundLibrary::Find("Hit");
    // Off and on again starts a new life, so the health is filled from the raised total and the
    // hits below cannot break the barricade.
    b.GetGameObject().SetActive(false);
    b.GetGameObject().SetActive(true);
    // Looks through all objects of the engine, because the sound plays on an object of its own and
    // not on the barricade.
    const auto playing = [&]
    {
        int n = 0;
        for (const auto& object : engine.Objects())
            if (const auto* s = object->GetComponent<gm::AudioSource>();
                s && s->IsPlaying() && s->Clip == b.HitSound)
                ++n;
        return n;
    };

    // With effects off the first hit yields no sound to keep; the next hit after switching them on
    // must not be held back by that.
    sound->SetSfx(false);
    b.BulletHit(1.0f, Vec2(30, 0), Vec2(-1, 0));
    EXPECT_EQ(playing(), 0);
    sound->SetSfx(true);
    b.BulletHit(1.0f, Vec2(30, 0), Vec2(-1, 0));
    EXPECT_EQ(playing(), 1) << "effects on again: the hit is heard";
    // The clip from the hit before is still playing, so this one must not start a second.
    b.BulletHit(1.0f, Vec2(30, 0), Vec2(-1, 0));
    EXPECT_EQ(playing(), 1) << "never over itself";

    // Waits for the clip's length and half a second more, so that its object is gone and the next
    // hit has to start a new sound.
    Seconds(b.HitSound->Length() + 0.5f); // its one-shot object is removed
    EXPECT_EQ(playing(), 0);
    b.BulletHit(1.0f, Vec2(30, 0), Vec2(-1, 0));
    EXPECT_EQ(playing(), 1);
}
