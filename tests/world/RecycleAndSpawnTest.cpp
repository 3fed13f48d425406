/*
 * Exercises three components that manage level objects as they come and go: one switches an object
 * off once it has left the recycle zone, one switches a child back on if its flag allows, and one
 * moves an object to the ground found above it. Each test builds its objects directly in the scene
 * and runs through a small set of cases, including those where nothing should happen.
 */
#include "WorldFixture.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/pool/Poolable.h"
#include "world/OutOfBoundsRecycle.h"
#include "world/ReactivateOnSpawn.h"
#include "world/RepositionOnStart2D.h"

using gm::Vec2;
using gm::Vec3;

// The recycle zone is ±10 grown by 5: an object whose box reaches -15 exactly still touches it.
TEST_F(WorldTest, ObjectsAreRecycledOnlyOnceClearOfTheGrownZone)
{
    MakeRun(8);
    level->RecycleBounds = gm::Bounds{Vec3(0.0f), Vec3(10.0f)};
    struct Case
    {
        float x;
        bool recycled;
    };
    // The box is 2 wide, so at -16 its right edge is at -15 and still touches; at -16.01 the edge
    // is at -15.01 and clear. The right side mirrors this.
    for (const Case c : {Case{-16.0f, false}, Case{-16.01f, true}, Case{16.0f, false}, Case{16.01f, true},
                         Case{0.0f, false}})
    {
        gm::GameObject& o = scene().CreateObject("Pooled");
        o.GetTransform().SetPosition(Vec3(c.x, 0, 0));
        o.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& b) { b.SetSize(Vec2(2, 2)); });
        o.AddComponent<gm::Poolable>();
        o.AddComponent<gm::OutOfBoundsRecycle>();
        Frames(1);
        EXPECT_EQ(!o.ActiveSelf(), c.recycled) << c.x;
        EXPECT_FALSE(o.IsDestroyPending()) << "recycling only switches it off";
        scene().Destroy(o);
    }
}

TEST_F(WorldTest, ReactivateOnSpawnHonoursItsFlag)
{
    for (const bool should : {true, false})
    {
        gm::GameObject& child = scene().CreateObject("Coin");
        auto& r = child.AddComponent<gm::ReactivateOnSpawn>();
        r.ShouldReactivate = should;
        // Switched off first, so with the flag false the child has to stay off.
        child.SetActive(false);
        r.Reactivate();
        EXPECT_EQ(child.ActiveSelf(), should);
    }
}

TEST_F(WorldTest, RepositionOnStartSnapsToTheGroundObjectAbove)
{
    struct Case
    {
        const char* name;
        int layer;
        float groundY;
        bool snaps;
    };
    const Case cases[] = {
        {"ground above", gm::Layers::kGround, 5.0f, true},
        {"not on Ground", gm::Layers::kDefault, 5.0f, false},
        {"out of reach", gm::Layers::kGround, 30.0f, false},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Earlier grounds are not destroyed, so each case moves 50 along, well clear of their 10
        // wide boxes.
        x += 50.0f;
        gm::GameObject& ground = scene().CreateObject("Ground");
        ground.SetLayer(c.layer);
        // The ground is 1 to the side, which shows that the object takes over its x as well as its
        // height.
        ground.GetTransform().SetPosition(Vec3(x + 1.0f, c.groundY, 0));
        ground.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& b) { b.SetSize(Vec2(10, 1)); });

        gm::GameObject& o = scene().CreateObject("Spawned");
        // The snap happens on switch-on, so the object stays off until its position and offset are
        // set.
        o.SetActive(false);
        o.GetTransform().SetPosition(Vec3(x, 0, 0));
        o.AddConfigured<gm::RepositionOnStart2D>([](gm::RepositionOnStart2D& r)
                                                 { r.PositionOffset = Vec3(0, 0.5f, 0); });
        o.SetActive(true);
        // The target is the ground's position plus the offset, 5 + 0.5 = 5.5; measured from the
        // top of the box it would be 6.
        const Vec3 expected = c.snaps ? Vec3(x + 1.0f, c.groundY + 0.5f, 0) : Vec3(x, 0, 0);
        EXPECT_EQ(o.GetTransform().Position(), expected);

        // It snaps again on every switch-on.
        if (c.snaps)
        {
            o.SetActive(false);
            o.GetTransform().SetPosition(Vec3(x, -3, 0));
            o.SetActive(true);
            EXPECT_EQ(o.GetTransform().Position(), expected);
        }
    }
}
