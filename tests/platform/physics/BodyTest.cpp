/*
 * Checks how bodies and colliders in the physics world keep in step with the transforms of their
 * objects, in both directions. A typical test makes objects, lets the world take them in with a
 * step, changes a transform or a body, steps again, and then reads the pose back or probes the
 * world with rays and points. A step lasts 0.02 s, so 50 steps at 1 unit/s cover 1 unit. Changes
 * made to a transform between steps reach the world's shapes at the next step, which is why most
 * probes come after one.
 */
#include "PhysicsFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using gm::RigidbodyConstraints2D;
using gm::RigidbodyType2D;
using gm::Vec2;
using gm::Vec3;

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes)
{
    // The ground's top is at y = 0. The pusher's centre is at 0.6, so its unit box clears the
    // ground by 0.1 and touches only the crate.
    Make("Ground", {.position = {0, -0.5f}, .size = {40, 1}});
    gm::GameObject& crate = Make("Crate", {.position = {2.0f, 0.5f}, .body = RigidbodyType2D::Dynamic});
    gm::GameObject& pusher = Make("Pusher", {.position = {0.0f, 0.6f}, .body = RigidbodyType2D::Kinematic});
    auto* rb = pusher.GetComponent<gm::Rigidbody2D>();
    for (int i = 0; i < 50; ++i)
    {
        pusher.GetTransform().Translate(Vec3(0.1f, 0, 0));
        Steps(1);
        ASSERT_NEAR(rb->Position().x, pusher.GetTransform().Position().x, 1e-4f) << "step " << i;
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 5.0f, 1e-4f) << "the body never moves its transform";
    // Two unit boxes in contact have centres 1 apart, so with the pusher at 5.0 the crate should
    // be near 6.0; 5.9 leaves room for a slight overlap.
    EXPECT_GT(crate.GetTransform().Position().x, 5.9f) << "the crate was pushed ahead";

    // A jump far beyond a step's travel lands exactly, without sweeping what lies between.
    gm::GameObject& bystander =
        Make("Bystander", {.position = {-15.0f, 0.5f}, .body = RigidbodyType2D::Dynamic});
    // The bystander settles first, and the log is emptied so that the count below covers only the
    // jump. The way from 5 to -30 leads straight through it at -15.
    Steps(5);
    log.clear();
    pusher.GetTransform().SetPosition(Vec3(-30.0f, 0.6f, 0));
    Steps(1);
    EXPECT_FLOAT_EQ(rb->Position().x, -30.0f);
    EXPECT_NEAR(bystander.GetTransform().Position().x, -15.0f, 1e-4f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Bystander CollisionEnter Pusher"), 0);
}

TEST_F(PhysicsTest, BodiesMovingByVelocityWriteBackAndCarryChildColliders)
{
    gm::GameObject& cart = Make("Cart", {.position = {0, 0}, .body = RigidbodyType2D::Kinematic});
    gm::GameObject& arm = scene().CreateObject("Arm", &cart);
    arm.GetTransform().SetLocalPosition(Vec3(2, 0, 0));
    arm.AddComponent<gm::CircleCollider2D>();
    cart.GetComponent<gm::Rigidbody2D>()->SetVelocity(Vec2(1, 0));
    Steps(50);
    EXPECT_NEAR(cart.GetTransform().Position().x, 1.0f, 1e-3f);
    // The cart is at x = 1 by now and the arm 2 further on, so a ray down x = 3 meets the top of
    // its circle, radius 0.5, at y = 0.5.
    const gm::RaycastHit2D hit = World().Raycast(Vec2(3, 5), Vec2(0, -1), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.Collider->GetGameObject(), &arm);
    // The collider belongs to the child, but the hit reports the body of the parent that carries
    // it.
    EXPECT_EQ(hit.Rigidbody, cart.GetComponent<gm::Rigidbody2D>());
    EXPECT_NEAR(hit.Point.y, 0.5f, 1e-3f);
}

// A turning body keeps its transform's other rotations (a sprite flipped about y stays flipped).
TEST_F(PhysicsTest, RotationWriteBackKeepsTheFlip)
{
    gm::GameObject& o = Make("Flipped", {.body = RigidbodyType2D::Dynamic, .gravityScale = 0});
    o.GetTransform().SetRotation(gm::EulerDegrees(0, 180, 0));
    Steps(1);
    auto* rb = o.GetComponent<gm::Rigidbody2D>();
    // Flipped about y, the right axis points to -x, which in the plane is an angle of 180 degrees.
    EXPECT_NEAR(rb->Rotation(), 180.0f, 1e-3f);
    // With drag the spin would slow down and fall short of the quarter turn expected below.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    Steps(50);
    const Vec3 right = o.GetTransform().Right();
    const Vec3 forward = o.GetTransform().Forward();
    // One second at 90 degrees/s takes the angle from 180 to 270, so right points down. Writing
    // back a plain z rotation would give the same right axis but turn forward to +z and lose the
    // flip.
    EXPECT_NEAR(right.x, 0.0f, 1e-3f);
    EXPECT_NEAR(right.y, -1.0f, 1e-3f);
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f) << "still flipped";
}

TEST_F(PhysicsTest, BodyTypeChangesAtRunTime)
{
    gm::GameObject& o = Make("Hero", {.position = {0, 10}, .body = RigidbodyType2D::Kinematic});
    Steps(25);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 10.0f);
    o.GetComponent<gm::Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(25);
    // 25 steps are half a second, a fall of 0.5 * 9.81 * 0.25, about 1.23. The tolerance covers
    // the gap between stepwise motion and the formula.
    EXPECT_NEAR(o.GetTransform().Position().y, 10.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    o.GetComponent<gm::Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    const float y = o.GetTransform().Position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, y);
}

TEST_F(PhysicsTest, ConstraintsHoldTheirAxes)
{
    struct Case
    {
        const char* name;
        RigidbodyConstraints2D constraints;
        Vec2 velocity;
        float spin;
        bool xHeld, yHeld, turnHeld;
    };
    const Case cases[] = {
        {"freeze x", RigidbodyConstraints2D::FreezePositionX, {5, 0}, 90, true, false, false},
        {"freeze y", RigidbodyConstraints2D::FreezePositionY, {5, 3}, 90, false, true, false},
        {"freeze rotation", RigidbodyConstraints2D::FreezeRotation, {5, 0}, 90, false, false, true},
        {"freeze all", RigidbodyConstraints2D::FreezeAll, {5, 3}, 90, true, true, true},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own stretch of the x axis, so the boxes cannot touch one another.
        x += 20.0f;
        gm::GameObject& o = Make(c.name, {.position = {x, 2}, .body = RigidbodyType2D::Dynamic});
        auto* rb = o.GetComponent<gm::Rigidbody2D>();
        Steps(1);
        // Taken after a step, since gravity has already moved the body a little by then; measuring
        // from y = 2 would make a held axis look moved.
        const Vec3 start = o.GetTransform().Position();
        rb->SetConstraints(c.constraints);
        rb->SetVelocity(c.velocity);
        rb->SetAngularVelocity(c.spin);
        Steps(10);
        const Vec3 p = o.GetTransform().Position();
        // The comparison is exact on purpose: a held axis may not drift even by a rounding error.
        // In the cases with no upward velocity, gravity is what moves a free y.
        EXPECT_EQ(p.x == start.x, c.xHeld) << p.x;
        EXPECT_EQ(p.y == start.y, c.yHeld) << p.y;
        // The body starts unturned, and 10 steps at 90 degrees/s would turn it by about 18 degrees
        // if it were free.
        EXPECT_EQ(std::abs(rb->Rotation()) < 1e-4f, c.turnHeld) << rb->Rotation();
        // Releasing the constraints lets it move again.
        rb->SetConstraints(RigidbodyConstraints2D::None);
        rb->SetVelocity(Vec2(1, 1));
        Steps(2);
        EXPECT_NE(o.GetTransform().Position().x, p.x);
        scene().Destroy(o);
    }
}

TEST_F(PhysicsTest, MassIsSetNotDerivedFromTheShape)
{
    for (const Vec2 size : {Vec2(1, 1), Vec2(4, 2)})
    {
        gm::GameObject& o = Make("Box", {.size = size, .body = RigidbodyType2D::Dynamic, .gravityScale = 0});
        auto* rb = o.GetComponent<gm::Rigidbody2D>();
        Steps(1);
        rb->SetMass(2.0f);
        rb->AddForce(Vec2(3, 0), gm::ForceMode2D::Impulse);
        // An impulse of 3 on a mass of 2 gives 1.5 at once, with no step needed. The two boxes
        // have areas 1 and 8, so a mass worked out from the shape would give them different
        // speeds.
        EXPECT_NEAR(rb->Velocity().x, 1.5f, 1e-5f) << size.x;
        scene().Destroy(o);
    }
}

// A pooled object switched off, moved and switched on again starts there, at rest.
TEST_F(PhysicsTest, ReusedBodyStartsAtRestWhereItWasPut)
{
    gm::GameObject& o = Make("Pooled", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic});
    Steps(20);
    // Makes sure there is real speed to lose; otherwise the check for rest below would prove
    // nothing.
    ASSERT_LT(o.GetComponent<gm::Rigidbody2D>()->Velocity().y, -1.0f);
    o.SetActive(false);
    o.GetTransform().SetPosition(Vec3(7, 7, 0));
    o.SetActive(true);
    // Read before any step, so the old velocity has to be dropped by the switching off and on
    // itself.
    EXPECT_EQ(o.GetComponent<gm::Rigidbody2D>()->Velocity(), Vec2(0.0f));
    Steps(1);
    EXPECT_NEAR(o.GetTransform().Position().x, 7.0f, 1e-5f);
    // One step of gravity moves it about 0.004, within the tolerance. The speed after 20 steps of
    // falling, near 3.9, would move it about 0.08 and fail.
    EXPECT_NEAR(o.GetTransform().Position().y, 7.0f, 0.01f);
}

TEST_F(PhysicsTest, WorldBoundsFollowShapeOffsetScaleAndRotation)
{
    struct Case
    {
        const char* name;
        std::function<void(gm::GameObject&)> build;
        Vec3 scale;
        float rotationZ;
        Vec3 center, extents;
    };
    // Objects stand at x = 10. Scale applies to the offset as well as the size, so the first box
    // has its centre at 10 + 1 * 2 = 12. A quarter turn swaps the extents, and a circle stays
    // round with radius 0.5 * 3 = 1.5.
    const Case cases[] = {
        {"box with offset, scaled",
         [](gm::GameObject& o)
         {
             o.AddConfigured<gm::BoxCollider2D>(
                 [](gm::BoxCollider2D& b)
                 {
                     b.SetSize(Vec2(2, 1));
                     b.SetOffset(Vec2(1, 0));
                 });
         },
         Vec3(2, 2, 1), 0, Vec3(12, 0, 0), Vec3(2, 1, 0)},
        {"box turned a quarter",
         [](gm::GameObject& o)
         { o.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& b) { b.SetSize(Vec2(4, 2)); }); },
         Vec3(1), 90, Vec3(10, 0, 0), Vec3(1, 2, 0)},
        {"circle takes the larger scale", [](gm::GameObject& o) { o.AddComponent<gm::CircleCollider2D>(); },
         Vec3(1, 3, 1), 0, Vec3(10, 0, 0), Vec3(1.5f, 1.5f, 0)},
        {"vertical capsule",
         [](gm::GameObject& o)
         { o.AddConfigured<gm::CapsuleCollider2D>([](gm::CapsuleCollider2D& c) { c.SetSize(Vec2(1, 3)); }); },
         Vec3(1), 0, Vec3(10, 0, 0), Vec3(0.5f, 1.5f, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gm::GameObject& o = scene().CreateObject(c.name);
        o.GetTransform().SetPosition(Vec3(10, 0, 0));
        o.GetTransform().SetLocalScale(c.scale);
        o.GetTransform().SetEulerAngles(Vec3(0, 0, c.rotationZ));
        c.build(o);
        gm::Bounds b;
        // Asked for without a step, so the bounds must follow from the transform as it is now.
        ASSERT_TRUE(o.GetComponent<gm::Collider2D>()->GetWorldBounds(b));
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(b.center[i], c.center[i], 1e-4f) << i;
            EXPECT_NEAR(b.extents[i], c.extents[i], 1e-4f) << i;
        }
        o.GetComponent<gm::Collider2D>()->SetEnabled(false);
        // A collider that is switched off has no bounds; the return value says so, and b must not
        // be relied on then.
        EXPECT_FALSE(o.GetComponent<gm::Collider2D>()->GetWorldBounds(b));
    }
}

TEST_F(PhysicsTest, ScalingABodysObjectRebuildsItsShapes)
{
    gm::GameObject& o = Make("Grower", {.position = {0, 0}, .body = RigidbodyType2D::Kinematic});
    Steps(1);
    // The unit box reaches only to x = 0.5, so a ray at 1.5 passes it. At four times the width it
    // reaches to 2, while its top stays at 0.5.
    EXPECT_FALSE(World().Raycast(Vec2(1.5f, 5), Vec2(0, -1), 10));
    o.GetTransform().SetLocalScale(Vec3(4, 1, 1));
    Steps(1);
    const gm::RaycastHit2D hit = World().Raycast(Vec2(1.5f, 5), Vec2(0, -1), 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.Point.y, 0.5f, 1e-3f);
}

// Objects kept across a scene change take their bodies and colliders into the persistent
// scene's world when the old world goes.
TEST_F(PhysicsTest, KeptObjectsJoinThePersistentWorldWhenTheirSceneGoes)
{
    gm::GameObject& kept = Make("Kept", {.position = {0, 0}, .body = RigidbodyType2D::Kinematic});
    kept.GetComponent<gm::Rigidbody2D>()->SetVelocity(Vec2(1, 0));
    Make("Left", {.position = {5, 0}});
    Steps(1);
    // The object has to be marked before the scene is replaced, or it would go with the old scene
    // as Left does.
    engine.DontDestroyOnLoad(kept);
    engine.ReplaceActiveScene("Next", [](gm::Scene&) {});
    gm::PhysicsWorld& persistent = gm::PhysicsWorld::Of(engine.PersistentScene());
    const gm::RaycastHit2D hit = persistent.Raycast(Vec2(0, 5), Vec2(0, -1), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.Collider->GetGameObject(), &kept);
    EXPECT_FALSE(persistent.Raycast(Vec2(5, 5), Vec2(0, -1), 10)) << "what stayed behind is gone";
    const float x = kept.GetTransform().Position().x;
    Steps(10);
    // The velocity set in the old world has to survive the move, as nothing sets it again here.
    EXPECT_GT(kept.GetTransform().Position().x, x) << "stepped by the persistent scene";
}

TEST_F(PhysicsTest, NonFiniteInputLeavesTheWorldSound)
{
    gm::GameObject& lost =
        Make("Lost", {.position = {0, 0}, .body = RigidbodyType2D::Dynamic, .gravityScale = 0});
    gm::GameObject& other = Make("Other", {.position = {10, 0}, .body = RigidbodyType2D::Dynamic});
    Steps(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only the transform is spoiled. Without gravity or velocity the body has no other reason to
    // leave the origin.
    lost.GetTransform().SetPosition(Vec3(nan, 0, 0));
    Steps(5);
    EXPECT_EQ(lost.GetComponent<gm::Rigidbody2D>()->Position(), Vec2(0, 0)) << "the body kept its last pose";
    EXPECT_LT(other.GetTransform().Position().y, 0.0f) << "the rest goes on";
    EXPECT_FALSE(World().Raycast(Vec2(nan, 0), Vec2(1, 0), 20));
    EXPECT_FALSE(World().CircleCast(Vec2(-5, 0), 0.5f, Vec2(1, 0), nan));
    // The same cast with a finite length finds the body, so the miss above comes from the NaN and
    // not from an empty path.
    EXPECT_TRUE(World().CircleCast(Vec2(-5, 0), 0.5f, Vec2(1, 0), 20))
        << "the body is still there to be found";
}

// A collider's body follows moves made anywhere above it, after the world has already read its
// pose once: only an ancestor changes, the collider's own transform is never touched.
TEST_F(PhysicsTest, CollidersFollowMovesOfTheirAncestors)
{
    struct Case
    {
        const char* name;
        std::function<void(gm::Transform& rail, gm::Transform& other)> change;
        // Where a ray straight down finds the post afterwards (x of the ray, y of the top).
        Vec2 probe;
        float top;
    };
    // The post starts at (2, 0) with its top at 0.5. Moving the rail by (3, 1) puts it at x = 5,
    // top 1.5; a quarter turn swings it to (0, 2), top 2.5; a height of 3 keeps x = 2 and lifts
    // the top to 1.5; the parent at -4 brings it to x = -2.
    const Case cases[] = {
        {"rail moves",
         [](gm::Transform& rail, gm::Transform&) { rail.Translate(Vec3(3, 1, 0)); },
         {5, 5},
         1.5f},
        {"rail turns",
         [](gm::Transform& rail, gm::Transform&) { rail.SetEulerAngles(Vec3(0, 0, 90)); },
         {0, 5},
         2.5f},
        {"rail grows",
         [](gm::Transform& rail, gm::Transform&) { rail.SetLocalScale(Vec3(1, 3, 1)); },
         {2, 5},
         1.5f},
        {"rail put under a moved parent",
         [](gm::Transform& rail, gm::Transform& other)
         {
             // The parent moves only after the rail hangs under it, so the change reaches the post
             // through a link made since the last step.
             rail.SetParent(&other, false);
             other.SetPosition(Vec3(-4, 0, 0));
         },
         {-2, 5},
         0.5f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        gm::GameObject& rail = scene().CreateObject("Rail");
        gm::GameObject& other = scene().CreateObject("Other");
        gm::GameObject& mid = scene().CreateObject("Mid", &rail);
        mid.GetTransform().SetLocalPosition(Vec3(2, 0, 0));
        gm::GameObject& post = scene().CreateObject("Post", &mid);
        post.AddComponent<gm::BoxCollider2D>();
        Steps(2);
        // Proves that the world holds the post at its old place before anything above it changes.
        ASSERT_TRUE(World().Raycast(Vec2(2, 5), Vec2(0, -1), 10));
        test.change(rail.GetTransform(), other.GetTransform());
        Steps(1);
        const gm::RaycastHit2D hit = World().Raycast(test.probe, Vec2(0, -1), 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit.Collider->GetGameObject(), &post);
        EXPECT_NEAR(hit.Point.y, test.top, 1e-3f);
        // The growing rail leaves the post in the same column, where the ray would rightly hit it
        // again.
        if (test.probe.x != 2)
        {
            EXPECT_FALSE(World().Raycast(Vec2(2, 5), Vec2(0, -1), 10)) << "nothing left behind";
        }
        // The rail goes before the other object because in the last case it is that object's
        // child. The step afterwards clears the world, so the next case's rays meet only its own
        // post.
        scene().Destroy(rail);
        scene().Destroy(other);
        Steps(1);
    }
}

// Bodies join and leave the world in every way there is (switched off and on again, destroyed,
// made anew, a collider leaving its own static body for a body added to its object); every body
// still there follows its transform at the next step, and none that left is touched.
TEST_F(PhysicsTest, EveryBodyFollowsItsTransformThroughBodiesComingAndGoing)
{
    std::vector<gm::GameObject*> posts;
    for (int i = 0; i < 8; ++i)
    {
        // Posts stand 3 apart, and their unit boxes leave gaps, so a point at one post's centre
        // cannot fall in a neighbour. Every third one gets a kinematic body; the rest start as
        // colliders alone.
        BodyDef def{.position = {3.0f * static_cast<float>(i), 0}};
        if (i % 3 == 0)
            def.body = RigidbodyType2D::Kinematic;
        posts.push_back(&Make("Post" + std::to_string(i), def));
    }
    Steps(1);
    posts[1]->SetActive(false);
    posts[3]->SetActive(false);
    // This entry points to a destroyed object until the late post takes its place below, so
    // nothing may read it in between.
    scene().Destroy(*posts[5]);
    Steps(1);
    posts[1]->SetActive(true);
    posts[3]->SetActive(true);
    posts[6]->AddConfigured<gm::Rigidbody2D>([](gm::Rigidbody2D& rb)
                                             { rb.SetBodyType(RigidbodyType2D::Kinematic); });
    // x = 15 is the place of the destroyed post, 3 * 5, so the row is complete again.
    posts[5] = &Make("Late", {.position = {15, 0}});
    Steps(1);

    for (gm::GameObject* post : posts)
    {
        // Only y changes, which leaves each post in its own column for the two probes below.
        const Vec3 at = post->GetTransform().Position();
        post->GetTransform().SetPosition(Vec3(at.x, 10, 0));
    }
    Steps(1);
    for (gm::GameObject* post : posts)
    {
        SCOPED_TRACE(post->Name());
        const float x = post->GetTransform().Position().x;
        // The point at y = 10 is the centre of the moved box. The old centre at y = 0 must be
        // empty; a body that missed its move would still be found there.
        const gm::Collider2D* found = World().OverlapPoint(Vec2(x, 10));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(&found->GetGameObject(), post);
        EXPECT_EQ(World().OverlapPoint(Vec2(x, 0)), nullptr) << "the body stayed where it was";
    }
}
