/*
 * Compares the bounds colliders report with bounds worked out by a second route, demanding
 * identical float bits. For boxes, the second route builds the shape list afresh from the current
 * transform, size and offset; for circles and capsules, it is a new collider given the same state.
 * The first test runs separate boxes through a table of poses, and the other two put one collider
 * through a chain of changes and ask again after each. Steps in a chain build on the state the
 * earlier ones left, so their order is part of the test.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Affine2.h"
#include "platform/physics/ShapeList.h"

#include <bit>
#include <cstdint>
#include <functional>

using gm::Vec2;
using gm::Vec3;

namespace
{
// The box's bounds the general way: its Box2D polygon in world space, measured.
gm::Bounds BoundsThroughTheShapes(const gm::BoxCollider2D& box)
{
    const gm::Transform& t = box.GetTransform();
    // The offset comes first, so it is in the box's local space and gets scaled, mirrored and
    // turned with it. An offset of (0.3, 0) under a scale of -1 in x ends up 0.3 to the left of
    // the object.
    const gm::Affine2 frame = gm::Affine2::Translation(box.Offset()).Then(gm::Affine2::OfTransform(t));
    gm::ShapeList shapes;
    // The offset is already in the frame, so the box is centred on zero here. AddBox gets half
    // sizes, and a negative size goes in with its sign: (-2, 1.5) becomes (-1, 0.75).
    shapes.AddBox(frame, Vec2(0.0f), box.Size() * 0.5f);
    Vec2 min, max;
    // A box squashed flat must still yield an extent, since the tables include such cases. A
    // failure here is recorded, but the function carries on.
    EXPECT_TRUE(shapes.Extent(min, max));
    // The shapes are flat, so depth comes from the transform alone. The same z in both corners
    // leaves the bounds with no thickness.
    const float z = t.Position().z;
    return gm::Bounds::FromMinMax(Vec3(min, z), Vec3(max, z));
}

// Compares bit patterns because float equality is looser where it matters: 0.0f equals -0.0f, yet
// their bits differ. It would also reject two NaNs even with the same bits, while this accepts
// them.
void ExpectSameBits(const Vec3& actual, const Vec3& expected, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(actual[i]), std::bit_cast<uint32_t>(expected[i]))
            << what << "[" << i << "]: " << actual[i] << " against " << expected[i];
}
} // namespace

// Box bounds are read straight off the corners where that is sure to agree with the polygon
// Box2D is given; every case, whichever way it goes, must give the very same bits (reports of
// recorded runs depend on them).
TEST_F(PhysicsTest, BoxBoundsMatchItsPolygonToTheBit)
{
    struct Case
    {
        const char* name;
        // Assigned after the object is parented, so the parent's scale is already in force by
        // then.
        Vec3 position;
        Vec3 scale;
        float rotationZ;
        Vec2 size;
        Vec2 offset;
        // Scale of a parent the box hangs under (scales multiply up the hierarchy).
        Vec3 parentScale{1.0f};
    };
    // The second case shows the plain arithmetic: the centre is (3.3 + 0.21, -1.7 - 0.43) = (3.51,
    // -2.13) and the extents are (0.65, 0.35). The far cases press on rounding: near 10007
    // neighbouring floats are about 0.001 apart, and near 2.0e15 about 1.3e8 apart, so adding the
    // same terms in another order can change the last bits.
    const Case cases[] = {
        {"upright at the origin", Vec3(0.0f), Vec3(1.0f), 0.0f, Vec2(1.0f, 1.0f), Vec2(0.0f)},
        {"upright with an offset, in depth", Vec3(3.3f, -1.7f, 2.5f), Vec3(1.0f), 0.0f, Vec2(1.3f, 0.7f),
         Vec2(0.21f, -0.43f)},
        {"scaled unevenly", Vec3(12.1f, 0.37f, 0.0f), Vec3(1.7f, 0.3f, 1.0f), 0.0f, Vec2(2.2f, 3.1f),
         Vec2(0.1f, 0.9f)},
        {"mirrored", Vec3(-4.9f, 2.2f, 0.0f), Vec3(-1.0f, 1.0f, 1.0f), 0.0f, Vec2(0.9f, 1.9f),
         Vec2(0.3f, 0.0f)},
        {"mirrored both ways under a scaled parent", Vec3(7.7f, -3.1f, 0.0f), Vec3(-0.6f, -1.4f, 1.0f), 0.0f,
         Vec2(1.1f, 0.45f), Vec2(-0.2f, 0.15f), Vec3(2.5f, 0.8f, 1.0f)},
        {"negative size", Vec3(1.0f, 1.0f, 0.0f), Vec3(1.0f), 0.0f, Vec2(-2.0f, 1.5f), Vec2(0.0f)},
        {"far along the run", Vec3(10007.3f, 3.9f, 0.0f), Vec3(1.0f), 0.0f, Vec2(0.8f, 2.6f),
         Vec2(0.05f, 1.3f)},
        {"turned", Vec3(2.0f, 5.0f, 0.0f), Vec3(1.0f), 30.0f, Vec2(4.0f, 1.0f), Vec2(0.5f, 0.0f)},
        {"turned half way round", Vec3(2.0f, 5.0f, 0.0f), Vec3(1.0f), 180.0f, Vec2(4.0f, 1.0f),
         Vec2(0.5f, 0.0f)},
        {"turned a hair", Vec3(-6.0f, 0.5f, 0.0f), Vec3(1.2f), 0.001f, Vec2(1.0f, 3.0f), Vec2(0.0f)},
        {"squashed below the smallest edge", Vec3(4.0f, 4.0f, 0.0f), Vec3(1.0f), 0.0f, Vec2(0.01f, 2.0f),
         Vec2(0.0f)},
        {"flattened by its scale", Vec3(4.0f, 4.0f, 0.0f), Vec3(1.0f, 0.0f, 1.0f), 0.0f, Vec2(1.0f),
         Vec2(0.0f)},
        {"a huge box far out", Vec3(2.0e15f, 1.0f, 0.0f), Vec3(1.0f), 0.0f, Vec2(1.0e15f, 3.0e14f),
         Vec2(0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gm::GameObject& parent = scene().CreateObject(std::string(c.name) + " parent");
        parent.GetTransform().SetLocalScale(c.parentScale);
        gm::GameObject& o = scene().CreateObject(c.name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        o.GetTransform().SetPosition(c.position);
        o.GetTransform().SetLocalScale(c.scale);
        o.GetTransform().SetEulerAngles(Vec3(0.0f, 0.0f, c.rotationZ));
        auto& box = o.AddConfigured<gm::BoxCollider2D>(
            [&](gm::BoxCollider2D& b)
            {
                b.SetSize(c.size);
                b.SetOffset(c.offset);
            });
        // Worked out from the transform, size and offset without calling GetBounds, so a wrong
        // answer from the collider can't leak into the expected value.
        const gm::Bounds expected = BoundsThroughTheShapes(box);
        const gm::Bounds actual = box.GetBounds();
        ExpectSameBits(actual.center, expected.center, "center");
        ExpectSameBits(actual.extents, expected.extents, "extents");

        // And again after a move, as a scrolling object is asked every frame.
        o.GetTransform().Translate(Vec3(-0.37f, 0.011f, 0.0f));
        // The box has already answered once at its old place, so a result wrongly kept from that
        // query would show up here.
        ExpectSameBits(box.GetBounds().center, BoundsThroughTheShapes(box).center, "moved center");
        ExpectSameBits(box.GetBounds().extents, BoundsThroughTheShapes(box).extents, "moved extents");
    }
}

// One box put through turns, scales (its own and its parent's), mirrorings, a new parent and
// shape changes, asked after each: whatever it keeps between queries must follow every change.
TEST_F(PhysicsTest, BoxBoundsFollowEveryChangeOfTheSameBox)
{
    gm::GameObject& parent = scene().CreateObject("Parent");
    gm::GameObject& other = scene().CreateObject("Other parent");
    other.GetTransform().SetLocalScale(Vec3(0.5f, 3.0f, 1.0f));
    other.GetTransform().SetEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    gm::GameObject& o = scene().CreateObject("Box");
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& box = o.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& b) { b.SetSize(Vec2(2.0f, 1.0f)); });
    gm::Transform& t = o.GetTransform();
    // One change to the shared objects, made just before the bounds are compared. The name goes
    // into the trace of a failure.
    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    // Nothing is reset between steps. The first parent, for example, keeps its 0.25 squash in y
    // while the box is away, so the box returns to a squashed parent. Flat and zero-size steps are
    // followed by a restoring one, which checks that the bounds recover; inserting or moving a
    // step changes the state the later ones test.
    const Step steps[] = {
        {"as made", [] {}},
        {"moved", [&] { t.Translate(Vec3(3.5f, -0.25f, 0.0f)); }},
        {"turned", [&] { t.SetEulerAngles(Vec3(0.0f, 0.0f, 30.0f)); }},
        {"turned back", [&] { t.SetEulerAngles(Vec3(0.0f)); }},
        {"stretched", [&] { t.SetLocalScale(Vec3(2.0f, 1.0f, 1.0f)); }},
        {"parent squashed", [&] { parent.GetTransform().SetLocalScale(Vec3(1.0f, 0.25f, 1.0f)); }},
        {"mirrored", [&] { t.SetLocalScale(Vec3(-2.0f, 1.0f, 1.0f)); }},
        {"moved under a turned parent", [&] { t.SetParent(&other.GetTransform(), true); }},
        {"parent turned further", [&] { other.GetTransform().SetEulerAngles(Vec3(0.0f, 0.0f, 135.0f)); }},
        {"back under the first parent", [&] { t.SetParent(&parent.GetTransform(), false); }},
        {"resized", [&] { box.SetSize(Vec2(0.5f, 4.0f)); }},
        {"offset", [&] { box.SetOffset(Vec2(-1.0f, 0.75f)); }},
        {"squashed flat", [&] { t.SetLocalScale(Vec3(-2.0f, 0.0f, 1.0f)); }},
        {"moved while flat", [&] { t.Translate(Vec3(-0.5f, 2.0f, 0.0f)); }},
        {"unsquashed", [&] { t.SetLocalScale(Vec3(-2.0f, 1.0f, 1.0f)); }},
        {"sized to nothing", [&] { box.SetSize(Vec2(0.0f, 4.0f)); }},
        {"sized back", [&] { box.SetSize(Vec2(0.5f, 4.0f)); }},
        {"upright again", [&] { t.SetEulerAngles(Vec3(0.0f)); }},
        {"resized upright", [&] { box.SetSize(Vec2(3.0f, 1.5f)); }},
        {"squashed to nothing upright", [&] { box.SetSize(Vec2(3.0f, 0.0f)); }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        // Rebuilt from the current state at each step, so it has no memory of earlier ones.
        const gm::Bounds expected = BoundsThroughTheShapes(box);
        const gm::Bounds actual = box.GetBounds();
        ExpectSameBits(actual.center, expected.center, "center");
        ExpectSameBits(actual.extents, expected.extents, "extents");
    }
}

// Circles and capsules are measured through their shapes, in a frame the collider keeps between
// queries (its turn, scale and offset). Each of them put through offset, scale, turn and move
// changes must measure, after each, what a collider made afresh in that state measures, and
// answer point queries at its new place.
TEST_F(PhysicsTest, RoundCollidersFollowEveryChangeOfTheirFrame)
{
    struct Shape
    {
        const char* name;
        // Adds the collider with its fixed dimensions and the given offset. Returning the base
        // type lets one loop serve both kinds, and the same function makes the tested collider and
        // its fresh twins, so the two can't differ in size.
        std::function<gm::Collider2D&(gm::GameObject&, const Vec2& offset)> add;
    };
    const Shape shapes[] = {
        {"circle",
         [](gm::GameObject& o, const Vec2& offset) -> gm::Collider2D&
         {
             return o.AddConfigured<gm::CircleCollider2D>(
                 [&](gm::CircleCollider2D& c)
                 {
                     c.SetRadius(0.75f);
                     c.SetOffset(offset);
                 });
         }},
        {"capsule",
         [](gm::GameObject& o, const Vec2& offset) -> gm::Collider2D&
         {
             return o.AddConfigured<gm::CapsuleCollider2D>(
                 [&](gm::CapsuleCollider2D& c)
                 {
                     c.SetSize(Vec2(0.8f, 2.1f));
                     c.SetOffset(offset);
                 });
         }},
    };
    for (const Shape& shape : shapes)
    {
        SCOPED_TRACE(shape.name);
        gm::GameObject& o = scene().CreateObject(shape.name);
        gm::Transform& t = o.GetTransform();
        // Mirrors the collider's current offset. Steps that change the offset assign this variable
        // and pass on the same value in one expression; if the two drifted apart, the fresh
        // collider and the probe point below would be wrong.
        Vec2 offset(0.0f);
        gm::Collider2D& collider = shape.add(o, offset);
        struct Step
        {
            const char* name;
            std::function<void()> change;
        };
        // The turn of 60 degrees stays on to the end, so the last offsets and the mirroring are
        // tested on a turned frame. Offsets are changed both before and after scaling because the
        // scale applies to them too.
        const Step steps[] = {
            {"as made", [] {}},
            {"offset", [&] { collider.SetOffset(offset = Vec2(1.5f, -0.5f)); }},
            {"moved", [&] { t.Translate(Vec3(-2.25f, 0.5f, 0.0f)); }},
            {"scaled", [&] { t.SetLocalScale(Vec3(2.0f, 0.5f, 1.0f)); }},
            {"offset again while scaled", [&] { collider.SetOffset(offset = Vec2(-0.25f, 2.0f)); }},
            {"turned", [&] { t.SetEulerAngles(Vec3(0.0f, 0.0f, 60.0f)); }},
            {"offset back to the centre", [&] { collider.SetOffset(offset = Vec2(0.0f)); }},
            {"mirrored", [&] { t.SetLocalScale(Vec3(-2.0f, 0.5f, 1.0f)); }},
            {"offset while mirrored", [&] { collider.SetOffset(offset = Vec2(0.5f, 0.5f)); }},
        };
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.name);
            step.change();
            gm::GameObject& fresh = scene().CreateObject("Fresh");
            fresh.GetTransform().SetPosition(t.Position());
            fresh.GetTransform().SetRotation(t.Rotation());
            // The tested object has no parent, so its local scale is its whole scale and copying
            // it reproduces the full state.
            fresh.GetTransform().SetLocalScale(t.LocalScale());
            const gm::Collider2D& expected = shape.add(fresh, offset);
            ExpectSameBits(collider.GetBounds().center, expected.GetBounds().center, "center");
            ExpectSameBits(collider.GetBounds().extents, expected.GetBounds().extents, "extents");
            // Finds where the collider's centre should now be, independently of the collider.
            // After the "scaled" step the offset (1.5, -0.5) becomes (3, -0.25), and the move of
            // (-2.25, 0.5) brings it to (0.75, 0.25).
            const Vec3 centre = t.TransformPoint(Vec3(offset, 0.0f));
            EXPECT_TRUE(collider.OverlapPoint(Vec2(centre)));
            // Compared with the fresh collider rather than a fixed answer, so the test need not
            // assume how an unevenly scaled round shape reaches sideways.
            EXPECT_EQ(collider.OverlapPoint(Vec2(centre) + Vec2(2.5f, 0.0f)),
                      expected.OverlapPoint(Vec2(centre) + Vec2(2.5f, 0.0f)));
        }
    }
}
