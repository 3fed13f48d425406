/*
 * Tests how the effects manager makes, hides and reuses copies of effect templates. A spawn
 * request goes to the list for its kind, takes a hidden copy of the same template if there is one
 * and otherwise adds a new copy at the end. A copy is later switched off after its particle
 * system's duration or, without one, after a default or requested time. The tests read these lists
 * after stepping frames, so positions in a list and active flags tell which copy served a request.
 * Further tests cover a finished run, lasers that are reset in place, and copies destroyed along
 * with their parent.
 */
#include "presentation/VfxManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "run/GameManager.h"
#include "support/EngineFixture.h"
#include "weapons/Laser.h"
#include "world/FollowTarget.h"

#include <functional>

using gm::GameObject;
using gm::Quat;
using gm::Vec3;
using gm::VfxManager;

namespace
{
// Builds an effect template with a non-looping particle system, on the root or on its first child.
// The inner function captures both values by copy, because it runs later, when a copy is made and
// this call has long returned.
gm::Template WithParticles(std::string name, float duration, bool onChild = false)
{
    return gm::Template{std::move(name), [duration, onChild](GameObject& root)
                        {
                            // The child is created under the root, so the particle system has to
                            // be looked for below the copy itself.
                            GameObject& host = onChild ? root.GetScene().CreateObject("Sparks", &root) : root;
                            host.AddConfigured<gm::ParticleSystem>(
                                [&](gm::ParticleSystem& ps)
                                {
                                    ps.Main.Duration = duration;
                                    ps.Main.Loop = false;
                                });
                        }};
}
} // namespace

class VfxTest : public EngineTest
{
protected:
    // Fetching the instances puts both managers into the scene, and the frame lets them start
    // before a test makes its first request.
    void SetUp() override
    {
        game = gm::GameManager::Instance();
        vfx = VfxManager::Instance();
        Frames(1);
    }

    // Seconds from now until the copy is first seen switched off, stepping 0.1 s frames.
    float SecondsUntilHidden(const GameObject& copy, float limit = 10.0f)
    {
        // The limit keeps a copy that is never hidden from hanging the test. The function then
        // returns at least the limit, which fails the caller's upper bound.
        const float start = engine.GetTime().Now();
        while (copy.ActiveSelf() && engine.GetTime().Now() - start < limit)
            Frames(1, 0.1f);
        return engine.GetTime().Now() - start;
    }

    gm::GameManager* game = nullptr;
    VfxManager* vfx = nullptr;
    // Has no particle system, so the time a copy of it is shown comes from the manager or from the
    // request.
    const gm::Template plain{"Blast", [](GameObject&) {}};
    // The identity rotation, with the real part first.
    const Quat none{1, 0, 0, 0};
};

TEST_F(VfxTest, CopiesAreReusedInListOrderOnceHidden)
{
    vfx->SpawnBlast(&plain, Vec3(1, 0, 0), none, Vec3(0, 0, 1));
    // Sent in the same frame as the first request, whose copy is still visible and so cannot be
    // taken.
    vfx->SpawnBlast(&plain, Vec3(2, 0, 0), none, Vec3(0, 0, 1));
    ASSERT_EQ(vfx->Blasts().size(), 2u) << "both were still showing";
    for (const auto& copy : vfx->Blasts())
    {
        EXPECT_EQ(copy->Name(), "auto_generated_Blast");
        EXPECT_TRUE(copy->ActiveSelf());
    }
    Frames(1);
    EXPECT_FALSE(vfx->Blasts()[0]->ActiveSelf()) << "no particle system: shown for one frame";
    EXPECT_FALSE(vfx->Blasts()[1]->ActiveSelf());

    // Both copies are hidden and fit. The one at index 0 is taken and moved to the new position,
    // the other stays off.
    vfx->SpawnBlast(&plain, Vec3(3, 0, 0), none, Vec3(0, 0, 1));
    ASSERT_EQ(vfx->Blasts().size(), 2u);
    EXPECT_TRUE(vfx->Blasts()[0]->ActiveSelf());
    EXPECT_EQ(vfx->Blasts()[0]->GetTransform().Position(), Vec3(3, 0, 0));
    EXPECT_FALSE(vfx->Blasts()[1]->ActiveSelf());
}

TEST_F(VfxTest, HideTimeComesFromTheParticleSystem)
{
    const gm::Template sparks = WithParticles("Sparks", 1.5f);
    const gm::Template nested = WithParticles("Nested", 0.7f, true);
    // The spawn is stored as a function so that it runs when its row is reached. The list is held
    // by reference, so it shows the copy added afterwards.
    struct Case
    {
        const char* name;
        std::function<void()> spawn;
        const std::vector<gm::Handle<GameObject>>& list;
        float hideAfter;
    };
    // The first row asks for 3 s but has particles lasting 1.5 s, and the particles win. Without
    // particles the warning keeps the requested 3 s, while a hit has no time in its request and
    // falls back to 0.1 s.
    const Case cases[] = {
        {"warning with particles", [&] { vfx->SpawnWarning(&sparks, Vec3(0), 3.0f); }, vfx->Warnings(), 1.5f},
        {"warning without", [&] { vfx->SpawnWarning(&plain, Vec3(0), 3.0f); }, vfx->Warnings(), 3.0f},
        {"particles on the first child", [&] { vfx->SpawnBlast(&nested, Vec3(0), none, Vec3(0)); },
         vfx->Blasts(), 0.7f},
        {"hit without", [&] { vfx->SpawnHit(&plain, Vec3(0), none, Vec3(0), nullptr); }, vfx->Hits(), 0.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.spawn();
        ASSERT_FALSE(c.list.empty());
        // Each row's template is new to its list, so the copy just made is the last entry.
        const float hidden = SecondsUntilHidden(*c.list.back());
        // Time is stepped in 0.1 s frames, so hiding is seen up to one frame late. For 0.7 s the
        // result must lie from 0.699 up to, but not including, 0.8; the small allowance below
        // covers float rounding.
        EXPECT_GE(hidden, c.hideAfter - 1e-3f);
        EXPECT_LT(hidden, c.hideAfter + 0.1f);
    }
}

TEST_F(VfxTest, NothingIsShownWhileTheRunIsOver)
{
    const gm::Template bullet{"Shot", [](GameObject&) {}};
    const gm::Template laser{"Beam", [](GameObject& root) { root.AddComponent<gm::Laser>(); }};
    GameObject& gun = scene().CreateObject("Gun");
    // Set before the requests, each of which is otherwise well formed, so it is the run's state
    // that stops them.
    game->Status = gm::GameManager::GameStatus::GameOver;
    vfx->SpawnBlast(&plain, Vec3(0), none, Vec3(0));
    vfx->SpawnPlayerBulletBlast(&plain, &gun.GetTransform(), Vec3(0), none, Vec3(0));
    vfx->SpawnHit(&plain, Vec3(0), none, Vec3(0), nullptr);
    vfx->SpawnPickup(&plain, Vec3(0), none, Vec3(0), nullptr);
    vfx->SpawnWarning(&plain, Vec3(0), 1.0f);
    vfx->SpawnBullet(&bullet, &gun.GetTransform(), Vec3(0), 1.0f, 0.0f, nullptr);
    vfx->SpawnDroneBullet(&bullet, Vec3(0), Vec3(1, 0, 0), 1.0f, 0.0f);
    vfx->SpawnLaser(&laser, &gun.GetTransform(), Vec3(0), 1.0f);
    for (const auto* list : {&vfx->Blasts(), &vfx->Hits(), &vfx->Pickups(), &vfx->Warnings(),
                             &vfx->Projectiles(), &vfx->DroneProjectiles(), &vfx->Lasers()})
        EXPECT_TRUE(list->empty());
    EXPECT_EQ(engine.ObjectCount(), 3u) << "nothing made: the managers and the gun only";
}

TEST_F(VfxTest, ASecondLaserRequestResetsTheSameBeam)
{
    // The beam gets a blast of its own, so that switching it on leaves a visible trace in the
    // blast list. The template belongs to the fixture and outlives the beam.
    const gm::Template laser{"Beam", [this](GameObject& root) {
                                 root.AddConfigured<gm::Laser>([this](gm::Laser& l) { l.BlastVfx = &plain; });
                             }};
    GameObject& gun = scene().CreateObject("Gun");
    gun.GetTransform().SetPosition(Vec3(2, 1, 0));
    vfx->SpawnLaser(&laser, &gun.GetTransform(), Vec3(0.5f, 0, 0), 4.0f);
    Frames(1);
    // The beam is still on. The request must find it and give it the new damage instead of adding
    // a second beam to the gun.
    vfx->SpawnLaser(&laser, &gun.GetTransform(), Vec3(0.5f, 0, 0), 9.0f);
    ASSERT_EQ(vfx->Lasers().size(), 1u);
    GameObject& beam = *vfx->Lasers()[0];
    EXPECT_TRUE(beam.ActiveSelf());
    // Being a child of the gun, the beam moves along with it.
    EXPECT_EQ(beam.GetTransform().Parent(), &gun.GetTransform());
    EXPECT_EQ(beam.GetComponent<gm::Laser>()->Damage, 9.0f);
    ASSERT_FALSE(vfx->Blasts().empty()) << "each switch-on shows the muzzle blast";
    // The gun is at (2, 1, 0) and the offset is (0.5, 0, 0), so the blast belongs at (2.5, 1, 0).
    EXPECT_EQ(vfx->Blasts().back()->GetTransform().Position(), Vec3(2.5f, 1, 0));

    // Switches the beam off without removing it from the list, so the reference stays usable and
    // the next request turns the same object on again.
    vfx->StopLasers();
    EXPECT_FALSE(beam.ActiveSelf());
    vfx->SpawnLaser(&laser, &gun.GetTransform(), Vec3(0.5f, 0, 0), 1.0f);
    EXPECT_EQ(vfx->Lasers().size(), 1u);
    EXPECT_TRUE(beam.ActiveSelf());
}

TEST_F(VfxTest, PickupFlashKeepsItsOffsetToTheTakenPickup)
{
    const gm::Template flash{"Flash", [](GameObject& root)
                             {
                                 root.AddComponent<gm::FollowTarget>();
                                 root.AddConfigured<gm::ParticleSystem>([](gm::ParticleSystem& ps)
                                                                        { ps.Main.Duration = 1.0f; });
                             }};
    GameObject& pickup = scene().CreateObject("Coin");
    pickup.GetTransform().SetPosition(Vec3(10, 2, 0));
    // The flash is placed at (11, 3, 0) with the pickup at (10, 2, 0), an offset of (1, 1, 0).
    // With the pickup moved to (7, 2, 0), following it must lead to (8, 3, 0).
    vfx->SpawnPickup(&flash, Vec3(11, 3, 0), none, Vec3(0, 0, 1), &pickup.GetTransform());
    pickup.GetTransform().SetPosition(Vec3(7, 2, 0));
    // Two frames are enough for the flash to follow and are far shorter than its 1 s of particles.
    Frames(2);
    ASSERT_EQ(vfx->Pickups().size(), 1u);
    EXPECT_EQ(vfx->Pickups()[0]->GetTransform().Position(), Vec3(8, 3, 0));
}

// A copy destroyed with its parent costs one request; the next one starts a fresh list.
TEST_F(VfxTest, ADestroyedCopyEmptiesItsList)
{
    GameObject& gun = scene().CreateObject("Gun");
    // This blast is attached to the gun, so destroying the gun takes the copy with it and leaves
    // an empty handle in the list.
    vfx->SpawnPlayerBulletBlast(&plain, &gun.GetTransform(), Vec3(0), none, Vec3(0));
    ASSERT_EQ(vfx->Blasts().size(), 1u);
    scene().Destroy(gun);
    Frames(1);
    // Comes upon the empty handle and clears the list, without showing anything itself.
    vfx->SpawnBlast(&plain, Vec3(0), none, Vec3(0));
    EXPECT_TRUE(vfx->Blasts().empty());
    vfx->SpawnBlast(&plain, Vec3(0), none, Vec3(0));
    ASSERT_EQ(vfx->Blasts().size(), 1u);
    EXPECT_TRUE(vfx->Blasts()[0]->ActiveSelf());
}

// The free copies are kept as they are switched off, whatever switches them, and the lowest
// index is taken first, as a search from the start of the list would.
TEST_F(VfxTest, TheFirstSwitchedOffCopyOfTheTemplateIsTaken)
{
    const gm::Template other{"Spark", [](GameObject&) {}};
    // All four requests come in one frame, so none can reuse another's copy. Indices 0, 2 and 3
    // are the plain template and index 1 is the spark.
    for (const gm::Template* t : {&plain, &other, &plain, &plain})
        vfx->SpawnBlast(t, Vec3(0), none, Vec3(0, 0, 1));
    ASSERT_EQ(vfx->Blasts().size(), 4u);
    Frames(1); // all hidden
    // Switching the copies on from outside must also take them off the free ones. Index 0 stays on
    // after this and must not be given out below.
    for (const auto& copy : vfx->Blasts())
        copy->SetActive(true);
    // Switched off out of order, the spark (index 1) first.
    for (const std::size_t i : {1u, 3u, 2u})
        vfx->Blasts()[i]->SetActive(false);

    // Copy 3 was switched off before copy 2, yet 2 is taken first because the index decides. Then
    // comes 3, and with 0 still on the next plain request makes index 4. The spark at 1 was passed
    // over until its own template is asked for.
    const struct
    {
        const gm::Template* tmpl;
        std::size_t expected; // index taken, or the list's size: a new copy
    } requests[] = {{&plain, 2}, {&plain, 3}, {&plain, 4}, {&other, 1}};
    for (const auto& r : requests)
    {
        // Read again for each request, because a new copy makes the list longer.
        const std::size_t before = vfx->Blasts().size();
        vfx->SpawnBlast(r.tmpl, Vec3(5, 0, 0), none, Vec3(0, 0, 1));
        if (r.expected == before)
            ASSERT_EQ(vfx->Blasts().size(), before + 1) << "nothing free: a new copy";
        else
            EXPECT_EQ(vfx->Blasts().size(), before);
        EXPECT_EQ(vfx->Blasts()[r.expected]->GetTransform().Position(), Vec3(5, 0, 0));
        EXPECT_TRUE(vfx->Blasts()[r.expected]->ActiveSelf());
    }
}

TEST_F(VfxTest, ACopyHiddenWhileItsHolderWasOffIsReused)
{
    GameObject& holder = scene().CreateObject("Blasts");
    vfx->BlastHolder = holder;
    vfx->SpawnBlast(&plain, Vec3(0), none, Vec3(0, 0, 1));
    ASSERT_EQ(vfx->Blasts().size(), 1u);
    // With its parent off the copy is already invisible, but its own flag is still on. That flag
    // has to be switched off by the timer before the copy counts as free.
    holder.SetActive(false);
    Frames(1); // the copy's hide timer switches it off under the switched-off holder
    ASSERT_FALSE(vfx->Blasts()[0]->ActiveSelf());
    holder.SetActive(true);
    vfx->SpawnBlast(&plain, Vec3(1, 0, 0), none, Vec3(0, 0, 1));
    ASSERT_EQ(vfx->Blasts().size(), 1u);
    // Looks at the whole chain of parents, so the copy must be on itself and sit under a holder
    // that is on.
    EXPECT_TRUE(vfx->Blasts()[0]->ActiveInHierarchy());
}
