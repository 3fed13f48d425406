/*
 * Checks the physics world's spatial queries (rays, circle sweeps, point overlaps, closest points
 * and distances) against colliders whose faces are easy to work out by hand. The set-up places
 * three unit boxes on the x axis, so their near faces lie at x = 2.5, 5.5 and 8.5, and the earlier
 * tests compare hits with those numbers. The last two tests add trickier shapes and use one query
 * as the reference for another, under each combination of query settings. The list queries write
 * into the shared hits vector, which is overwritten from one call to the next.
 */
#include "PhysicsFixture.h"
#include "platform/core/BitCast.h"
#include "platform/core/Layers.h"

#include <functional>
#include <limits>
#include <string>

using gm::RigidbodyType2D;
using gm::Vec2;
using gm::Vec3;

// Three posts along +x, on the layers Ground, Enemies and Barricades.
class QueryTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        // Comes first because Make below already creates objects in the scene.
        PhysicsTest::SetUp();
        posts[0] = &Make("Post3", {.position = {3, 0}, .layer = gm::Layers::kGround});
        // The only trigger among the posts, so turning QueriesHitTriggers off removes this one and
        // leaves the other two.
        posts[1] = &Make("Post6", {.position = {6, 0}, .trigger = true, .layer = gm::Layers::kEnemies});
        posts[2] = &Make("Post9", {.position = {9, 0}, .layer = gm::Layers::kBarricades});
    }

    // Keeps the order of the hits, so comparing with a list of names checks the sorting as well as
    // the membership. Each hit must have a collider, as it is dereferenced unchecked.
    static std::vector<std::string> Names(const std::vector<gm::RaycastHit2D>& hits)
    {
        std::vector<std::string> out;
        for (const auto& h : hits)
            out.push_back(h.Collider->GetGameObject().Name());
        return out;
    }

    // Two boxes sharing the edge x = 13 (the older one is on the left), a capsule lying
    // across the line y = 0 and a circle below them all.
    void MakeAwkwardShapes()
    {
        // Left covers x from 12 to 13 and Right from 13 to 14, both with y from -0.5 to 0.5. Left
        // has to be made first, because a test relies on the older box winning the tie.
        Make("Left", {.position = {12.5f, 0}, .size = {1, 1}});
        Make("Right", {.position = {13.5f, 0}, .size = {1, 1}});
        gm::GameObject& capsule = scene().CreateObject("Capsule");
        capsule.GetTransform().SetPosition(Vec3(16, 0, 0));
        capsule.AddConfigured<gm::CapsuleCollider2D>(
            [](gm::CapsuleCollider2D& c)
            {
                // Lying along x, the capsule spans 14.5 to 17.5, with round ends of radius 0.5 and
                // a straight part from 15 to 17.
                c.SetSize(Vec2(3, 1));
                c.SetDirection(gm::CapsuleDirection2D::Horizontal);
            });
        gm::GameObject& circle = scene().CreateObject("Circle");
        circle.GetTransform().SetPosition(Vec3(13, -4, 0));
        // The circle reaches from y = -4.75 to -3.25, so a ray going down at x = 13 can meet it
        // after the boxes.
        circle.AddConfigured<gm::CircleCollider2D>([](gm::CircleCollider2D& c) { c.SetRadius(0.75f); });
        Steps(1);
    }

    // Runs `body` under every query setting (triggers hit or not, starts inside counted or
    // not) with two masks, telling it the mask and the setting in words for its messages.
    void ForEachQuerySetting(const std::function<void(uint32_t mask, const std::string& setting)>& body)
    {
        // Calls body eight times: four settings with two masks each. The settings are not
        // restored, so both flags are false when this returns.
        for (const bool triggers : {true, false})
            for (const bool startInside : {true, false})
            {
                World().QueriesHitTriggers = triggers;
                World().QueriesStartInColliders = startInside;
                const std::string setting =
                    "triggers " + std::to_string(triggers) + " inside " + std::to_string(startInside);
                // The second mask leaves out kGround, the layer of Post3, so the nearest post
                // changes between the two.
                for (const uint32_t mask : {gm::Layers::kAll, ~gm::Layers::Mask(gm::Layers::kGround)})
                    body(mask, setting);
            }
    }

    // Index 0, 1 and 2 stand at x = 3, 6 and 9.
    gm::GameObject* posts[3] = {};
    std::vector<gm::RaycastHit2D> hits;
};

TEST_F(QueryTest, RaycastFindsTheClosestColliderOnTheMask)
{
    struct Case
    {
        uint32_t mask;
        float distance;
        const char* expected; // nullptr: no hit
        float hitX;
    };
    const uint32_t enemiesOrBarricades =
        gm::Layers::Mask(gm::Layers::kEnemies) | gm::Layers::Mask(gm::Layers::kBarricades);
    // The 8.4 row stops just short of Post9's face at 8.5, and no post is on kPlayer. The Post6
    // row needs triggers to count by default.
    const Case cases[] = {
        {gm::Layers::kAll, 20, "Post3", 2.5f},
        {enemiesOrBarricades, 20, "Post6", 5.5f},
        {gm::Layers::Mask(gm::Layers::kBarricades), 20, "Post9", 8.5f},
        {gm::Layers::Mask(gm::Layers::kBarricades), 8.4f, nullptr, 0},
        {gm::Layers::Mask(gm::Layers::kPlayer), 20, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        // The direction has length 2 on purpose: distances must be in world units, so Post3 is
        // reported at 2.5 and not at 1.25.
        const gm::RaycastHit2D hit = World().Raycast(Vec2(0, 0), Vec2(2, 0), c.distance, c.mask);
        if (!c.expected)
        {
            EXPECT_FALSE(hit) << c.mask;
            continue;
        }
        // Stops the test here on a miss, before the collider is dereferenced below.
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit.Collider->GetGameObject().Name(), c.expected);
        EXPECT_NEAR(hit.Point.x, c.hitX, 1e-4f);
        // The ray starts at x = 0, so the distance equals the x of the hit.
        EXPECT_NEAR(hit.Distance, c.hitX, 1e-4f);
        EXPECT_NEAR(hit.Normal.x, -1.0f, 1e-5f);
    }
}

TEST_F(QueryTest, CircleSweepCollectsEveryHitNearestFirst)
{
    World().CircleCastAll(Vec2(0, 0.2f), 0.5f, Vec2(1, 0), 20, gm::Layers::kAll, hits);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Post3", "Post6", "Post9"}));
    // The circle's centre stops one radius before each face: 2.5 - 0.5 = 2.0, then 5.0 and 8.0.
    const float expected[] = {2.0f, 5.0f, 8.0f};
    for (std::size_t i = 0; i < hits.size(); ++i)
    {
        // Box2D keeps a skin of b2_polygonRadius around boxes.
        EXPECT_NEAR(hits[i].Distance, expected[i], 0.02f) << i;
        EXPECT_NEAR(hits[i].Centroid.x, hits[i].Distance, 1e-4f);
        EXPECT_NEAR(hits[i].Normal.x, -1.0f, 1e-3f);
        // The touching point lies one radius ahead of the centre, for example 2.0 + 0.5 = 2.5 on
        // Post3.
        EXPECT_NEAR(hits[i].Point.x, expected[i] + 0.5f, 0.02f);
    }

    // A circle that misses in y (the posts reach 0.5; 0.5 + radius 0.5 < 1.1) finds nothing.
    World().CircleCastAll(Vec2(0, 1.1f), 0.5f, Vec2(1, 0), 20, gm::Layers::kAll, hits);
    // The vector still held three hits from the sweep above, so this also requires a query to
    // clear old results.
    EXPECT_TRUE(hits.empty());

    // Starting inside the first post reports it at distance 0; the mask drops the trigger.
    World().CircleCastAll(Vec2(3, 0), 0.25f, Vec2(1, 0), 20,
                          gm::Layers::kAll & ~gm::Layers::Mask(gm::Layers::kEnemies), hits);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Post3", "Post9"}));
    EXPECT_EQ(hits[0].Distance, 0.0f);
}

TEST_F(QueryTest, TriggersAndStartingOverlapsFollowTheQuerySettings)
{
    World().RaycastAll(Vec2(3, 0), Vec2(1, 0), 20, gm::Layers::kAll, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Post3", "Post6", "Post9"}));
    EXPECT_EQ(hits[0].Distance, 0.0f);
    // A ray that starts inside has no entry face; the normal reported is the reverse of the ray's
    // direction.
    EXPECT_NEAR(hits[0].Normal.x, -1.0f, 1e-6f);

    World().QueriesHitTriggers = false;
    World().QueriesStartInColliders = false;
    World().RaycastAll(Vec2(3, 0), Vec2(1, 0), 20, gm::Layers::kAll, hits);
    // Post6 drops out as a trigger and Post3 because the ray starts inside it, which leaves Post9.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Post9"}));
    World().CircleCastAll(Vec2(3, 0), 0.25f, Vec2(1, 0), 20, gm::Layers::kAll, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Post9"}));
}

TEST_F(QueryTest, QueriesSeeCollidersSwitchedOnAndNotThoseSwitchedOff)
{
    // No step runs anywhere in this test, so switching off and creating must reach the queries at
    // once.
    posts[0]->SetActive(false);
    EXPECT_EQ(World().Raycast(Vec2(0, 0), Vec2(1, 0)).Collider->GetGameObject().Name(), "Post6");
    gm::GameObject& fresh = Make("Fresh", {.position = {1, 0}});
    EXPECT_EQ(World().Raycast(Vec2(0, 0), Vec2(1, 0)).Collider->GetGameObject().Name(), "Fresh")
        << "no physics step has run since it was made";
    EXPECT_EQ(World().OverlapPoint(Vec2(1.2f, 0.2f)), fresh.GetComponent<gm::Collider2D>());
    // Fresh ends at y = 0.5, so 0.7 lies above it.
    EXPECT_EQ(World().OverlapPoint(Vec2(1.2f, 0.7f)), nullptr);
}

TEST_F(QueryTest, ClosestPointsAndDistances)
{
    auto* box = posts[0]->GetComponent<gm::Collider2D>();
    auto* other = posts[2]->GetComponent<gm::Collider2D>();
    // The point is left of and above the box, so both coordinates clamp and the answer is the
    // corner (2.5, 0.5).
    const Vec2 outside = box->ClosestPoint(Vec2(0, 2));
    EXPECT_NEAR(outside.x, 2.5f, 1e-5f);
    EXPECT_NEAR(outside.y, 0.5f, 1e-5f);
    EXPECT_EQ(box->ClosestPoint(Vec2(3.2f, 0.1f)), Vec2(3.2f, 0.1f)) << "inside: the point itself";
    EXPECT_TRUE(box->OverlapPoint(Vec2(3.2f, 0.1f)));

    const gm::ColliderDistance2D d = box->Distance(*other);
    ASSERT_TRUE(d.IsValid);
    EXPECT_FALSE(d.IsOverlapped);
    // The gap runs from Post3's right face at 3.5 to Post9's left face at 8.5. The normal points
    // from the collider asked towards the other.
    EXPECT_NEAR(d.Distance, 5.0f, 1e-4f);
    EXPECT_NEAR(d.PointA.x, 3.5f, 1e-4f);
    EXPECT_NEAR(d.PointB.x, 8.5f, 1e-4f);
    EXPECT_NEAR(d.Normal.x, 1.0f, 1e-5f);

    // Post9 now covers x from 3 to 4 and y from 0 to 1, cutting into Post3's upper right corner.
    // Distance must see the new position without a step.
    posts[2]->GetTransform().SetPosition(Vec3(3.5f, 0.5f, 0));
    EXPECT_TRUE(box->Distance(*other).IsOverlapped);
}

// A body that moved in the last step is found where it now is.
TEST_F(QueryTest, QueriesFollowBodiesMovedByTheStep)
{
    gm::GameObject& falling = Make("Falling", {.position = {20, 10}, .body = RigidbodyType2D::Dynamic});
    Steps(30);
    // The height is read back rather than computed, so the test does not depend on the strength of
    // gravity.
    const float y = falling.GetTransform().Position().y;
    const gm::RaycastHit2D hit = World().Raycast(Vec2(20, 20), Vec2(0, -1), 40);
    ASSERT_TRUE(hit);
    // The ray comes from above and meets the top face, half a unit over the centre.
    EXPECT_NEAR(hit.Point.y, y + 0.5f, 1e-3f);
}

// Raycast cuts Box2D's search short at its best hit so far; what it returns must still be
// exactly what RaycastAll lists first, for rays that start inside colliders, graze them,
// run level with an edge two colliders share, or cross a capsule's several shapes.
TEST_F(QueryTest, RaycastAnswersWhatRaycastAllPutsFirst)
{
    MakeAwkwardShapes();

    struct Ray
    {
        Vec2 origin, direction;
        float distance;
    };
    // The rows carry no expected values, since RaycastAll supplies them. Among them are a ray down
    // the shared edge x = 13, one level with the posts' tops at y = 0.5, one that ends inside
    // Post6 (6 + 0.4 is below 6.5), one without a direction and one of huge length.
    const Ray rays[] = {
        {{0, 0}, {1, 0}, 30},       {{0, 0.2f}, {1, 0}, 30},    {{20, 0}, {-1, 0}, 30},
        {{13, 5}, {0, -1}, 20},     {{13, 0.5f}, {0, -1}, 10},  {{3, 0}, {1, 0}, 30},
        {{12.5f, 0}, {1, 0}, 30},   {{16, 0}, {0, 1}, 5},       {{16, 3}, {0, -1}, 10},
        {{17.2f, 3}, {0, -1}, 10},  {{0, 0.5f}, {1, 0}, 30},    {{13, -2}, {0, -1}, 4},
        {{10, 3}, {1, -0.3f}, 30},  {{6, 0}, {1, 0}, 0.4f},     {{6, 0}, {0, 0}, 5},
        {{30, 0}, {-1, 0.01f}, 40}, {{2, -0.4f}, {1, 0}, 1e9f}, {{13, 0}, {0, -1}, 10},
    };
    ForEachQuerySetting(
        [&](uint32_t mask, const std::string& setting)
        {
            for (const Ray& r : rays)
            {
                World().RaycastAll(r.origin, r.direction, r.distance, mask, hits);
                const gm::RaycastHit2D nearest = World().Raycast(r.origin, r.direction, r.distance, mask);
                const std::string where = "ray from (" + std::to_string(r.origin.x) + ", " +
                                          std::to_string(r.origin.y) + ") " + setting;
                if (hits.empty())
                {
                    EXPECT_FALSE(nearest) << where;
                    continue;
                }
                // A failure leaves only this lambda call: the remaining rays of this setting are
                // skipped, but the other settings still run.
                ASSERT_TRUE(nearest) << where;
                EXPECT_EQ(nearest.Collider, hits[0].Collider) << where;
                EXPECT_EQ(nearest.Point, hits[0].Point) << where;
                EXPECT_EQ(nearest.Normal, hits[0].Normal) << where;
                // Compared exactly, without a tolerance, because both queries must arrive at the
                // same float.
                EXPECT_EQ(nearest.Distance, hits[0].Distance) << where;
                EXPECT_EQ(nearest.Fraction, hits[0].Fraction) << where;
            }
        });
    // The shared edge: level with both boxes, the older one answers.
    World().QueriesStartInColliders = false;
    // Both tops lie at y = 0.5, so the distances tie and the age of the boxes decides.
    EXPECT_EQ(World().Raycast(Vec2(13, 5), Vec2(0, -1), 20).Collider->GetGameObject().Name(), "Left");
}

// Two rays cast in one go answer what each cast alone answers, to the bit, wherever they
// start (inside shapes, on a shared edge, grazing the capsule, one on top of the other) and
// for the casts that have no ray to walk.
TEST_F(QueryTest, RaycastPairAnswersWhatTwoRaycastsAnswer)
{
    MakeAwkwardShapes();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        Vec2 a, b, direction;
        float distance;
    };
    // Besides ordinary pairs there are equal origins, a zero direction, a zero or NaN distance,
    // and a NaN in just one origin, where the other ray must still get its own answer. In the last
    // row the second ray, at x = 40, passes every shape.
    const Case cases[] = {
        {{12.5f, 5}, {13.5f, 5}, {0, -1}, 50},
        {{13, 5}, {13, 5}, {0, -1}, 50},
        {{12.2f, 0.5f}, {13, 0.5f}, {0, -1}, 50},
        {{14.6f, 3}, {17.4f, 3}, {0, -1}, 50},
        {{12.8f, 0}, {16, 0}, {0, -1}, 50},
        {{13, -2}, {13.7f, -2}, {0, -1}, 1.3f},
        {{0, 0}, {0, 0.5f}, {1, 0}, 30},
        {{0, -0.49f}, {0, 0.49f}, {1, 0}, 30},
        {{20, 0.1f}, {20, -0.1f}, {-3, 0}, 30},
        {{10, 3}, {11, 3}, {1, -0.3f}, 30},
        {{30, 0}, {30, 1}, {-1, 0.01f}, 40},
        {{2, -0.4f}, {2, 0.4f}, {1, 0}, 1e9f},
        {{13, 0}, {16, 0}, {0, 0}, 5},
        {{13, 0}, {16, 0}, {0, -1}, 0},
        {{13, 0}, {16, 0}, {0, -1}, nan},
        {{nan, 0}, {13, 0}, {0, -1}, 10},
        {{13, 0}, {13, nan}, {0, -1}, 10},
        {{13, 5}, {40, 5}, {0, -1}, 50},
    };
    ForEachQuerySetting(
        [&](uint32_t mask, const std::string& setting)
        {
            for (const Case& c : cases)
            {
                // The single casts run under the same setting and mask as the pair, so any
                // difference comes from casting them together.
                const gm::RaycastHit2D alone[2] = {World().Raycast(c.a, c.direction, c.distance, mask),
                                                   World().Raycast(c.b, c.direction, c.distance, mask)};
                const auto pair = World().RaycastPair(c.a, c.b, c.direction, c.distance, mask);
                for (int i = 0; i < 2; ++i)
                {
                    const Vec2 origin = i == 0 ? c.a : c.b;
                    // Attaches the ray and setting to every failure reported in this pass of the
                    // loop.
                    SCOPED_TRACE("ray " + std::to_string(i) + " from (" + std::to_string(origin.x) + ", " +
                                 std::to_string(origin.y) + ") " + setting);
                    // Two misses need no branch of their own: their fields are compared like those
                    // of a hit.
                    EXPECT_EQ(pair[i].Collider, alone[i].Collider);
                    EXPECT_EQ(pair[i].Rigidbody, alone[i].Rigidbody);
                    EXPECT_EQ(pair[i].Point, alone[i].Point);
                    EXPECT_EQ(pair[i].Centroid, alone[i].Centroid);
                    EXPECT_EQ(pair[i].Normal, alone[i].Normal);
                    // Comparing the bits is stricter than ==, which treats 0.0 and -0.0 as equal,
                    // and it lets identical NaN values match.
                    EXPECT_EQ(gm::BitCast<uint32_t>(pair[i].Distance),
                              gm::BitCast<uint32_t>(alone[i].Distance));
                    EXPECT_EQ(gm::BitCast<uint32_t>(pair[i].Fraction),
                              gm::BitCast<uint32_t>(alone[i].Fraction));
                }
            }
        });
}
