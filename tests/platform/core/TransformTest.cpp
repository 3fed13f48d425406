#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectCopy.h"
#include "support/EngineFixture.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace
{
using gm::Quat;
using gm::Transform;
using gm::Vec3;

struct Pose
{
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// The world pose walked up the chain from the local values alone, as it was before poses were
// kept: a kept pose has to match it bit for bit, or the game's runs would drift.
Pose Walked(const Transform& t)
{
    if (!t.Parent())
        return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    const Pose p = Walked(*t.Parent());
    return {p.position + p.rotation * (p.scale * t.LocalPosition()), p.rotation * t.LocalRotation(),
            p.scale * t.LocalScale()};
}

void ExpectNear(const Vec3& a, const Vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// root -> mid -> leaf -> tip, with a second root `other` to reparent onto; each with a pose of its own.
struct Chain
{
    std::array<Transform*, 5> nodes{};
    Transform& root() const { return *nodes[0]; }
    Transform& mid() const { return *nodes[1]; }
    Transform& leaf() const { return *nodes[2]; }
    Transform& tip() const { return *nodes[3]; }
    Transform& other() const { return *nodes[4]; }
};

struct Case
{
    const char* name;
    std::function<void(const Chain&)> change;
    // Checked on the leaf after the change, besides every node matching the walked pose.
    std::function<void(const Chain&, const Pose& leafBefore)> expect;
};

class TransformTest : public EngineTest
{
protected:
    Chain Build()
    {
        gm::GameObject& root = scene().CreateObject("Root");
        gm::GameObject& mid = scene().CreateObject("Mid", &root);
        gm::GameObject& leaf = scene().CreateObject("Leaf", &mid);
        gm::GameObject& tip = scene().CreateObject("Tip", &leaf);
        gm::GameObject& other = scene().CreateObject("Other");
        Chain c{{&root.GetTransform(), &mid.GetTransform(), &leaf.GetTransform(), &tip.GetTransform(),
                 &other.GetTransform()}};
        c.root().SetLocalPosition(Vec3(10, 0, 0));
        c.root().SetLocalScale(Vec3(2, 2, 1));
        c.mid().SetLocalPosition(Vec3(1, 0.5f, 0));
        c.mid().SetLocalEulerAngles(Vec3(0, 0, 90));
        c.leaf().SetLocalPosition(Vec3(0.3f, -1.7f, 0.25f));
        c.leaf().SetLocalScale(Vec3(0.5f, 3, 1));
        c.tip().SetLocalPosition(Vec3(1, 1, 0));
        c.tip().SetLocalEulerAngles(Vec3(0, 0, 33));
        c.other().SetLocalPosition(Vec3(-4, 7, 0));
        c.other().SetLocalEulerAngles(Vec3(0, 0, -20));
        c.other().SetLocalScale(Vec3(1.5f, 1.5f, 1));
        return c;
    }

    static Pose Read(const Transform& t) { return {t.Position(), t.Rotation(), t.LossyScale()}; }
};

TEST_F(TransformTest, KeptWorldPoseFollowsEveryChangeUpAndDownTheChain)
{
    const Case cases[] = {
        {"root moves", [](const Chain& c) { c.root().Translate(Vec3(3, -2, 0)); },
         [](const Chain& c, const Pose& before)
         { ExpectNear(c.leaf().Position(), before.position + Vec3(3, -2, 0)); }},
        {"root rescales", [](const Chain& c) { c.root().SetLocalScale(Vec3(4, 1, 1)); }, nullptr},
        {"middle turns", [](const Chain& c) { c.mid().Rotate(Vec3(0, 0, 45)); }, nullptr},
        {"middle gets a world rotation",
         [](const Chain& c) { c.mid().SetRotation(gm::EulerDegrees(0, 0, 10)); },
         [](const Chain& c, const Pose&)
         {
             const float a = glm::radians(10.0f);
             ExpectNear(c.mid().Right(), Vec3(std::cos(a), std::sin(a), 0));
         }},
        {"leaf moves locally", [](const Chain& c) { c.leaf().SetLocalPosition(Vec3(5, 5, 0)); }, nullptr},
        {"leaf is put at a world point", [](const Chain& c) { c.leaf().SetPosition(Vec3(-3, 8, 1)); },
         [](const Chain& c, const Pose&) { ExpectNear(c.leaf().Position(), Vec3(-3, 8, 1)); }},
        {"leaf reparented keeping its world pose", [](const Chain& c) { c.leaf().SetParent(&c.other()); },
         [](const Chain& c, const Pose& before)
         {
             EXPECT_EQ(c.leaf().Parent(), &c.other());
             ExpectNear(c.leaf().Position(), before.position);
             ExpectNear(c.leaf().Right(), before.rotation * Vec3(1, 0, 0));
         }},
        {"leaf reparented keeping its local pose",
         [](const Chain& c) { c.leaf().SetParent(&c.other(), false); },
         [](const Chain& c, const Pose&)
         {
             EXPECT_EQ(c.leaf().LocalPosition(), Vec3(0.3f, -1.7f, 0.25f));
             ExpectNear(c.leaf().Position(), c.other().TransformPoint(Vec3(0.3f, -1.7f, 0.25f)));
         }},
        {"leaf made a root", [](const Chain& c) { c.leaf().SetParent(nullptr); },
         [](const Chain& c, const Pose& before) { ExpectNear(c.leaf().Position(), before.position); }},
        {"middle moves after only it was read again",
         [](const Chain& c)
         {
             c.root().Translate(Vec3(1, 0, 0));
             (void)c.mid().Position();
             c.root().Translate(Vec3(0, 1, 0));
         },
         [](const Chain& c, const Pose& before)
         { ExpectNear(c.leaf().Position(), before.position + Vec3(1, 1, 0)); }},
        {"leaf changed, then the root before any read",
         [](const Chain& c)
         {
             c.leaf().SetLocalScale(Vec3(1, 1, 1));
             c.root().SetEulerAngles(Vec3(0, 0, 180));
         },
         nullptr},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const Chain c = Build();
        // Every pose is read (and so kept) before the change, which is what a stale copy needs.
        for (const Transform* t : c.nodes)
        {
            (void)Read(*t);
            (void)t->InverseTransformDirection(Vec3(1, 0, 0));
        }
        const Pose leafBefore = Read(c.leaf());
        std::array<Pose, 5> before{};
        std::array<uint64_t, 5> versions{};
        for (std::size_t i = 0; i < c.nodes.size(); ++i)
        {
            before[i] = Read(*c.nodes[i]);
            versions[i] = c.nodes[i]->PoseVersion();
        }
        test.change(c);
        for (std::size_t i = 0; i < c.nodes.size(); ++i)
        {
            // A reader that kept the pose with its version must learn of every change.
            const Pose now = Read(*c.nodes[i]);
            if (now.position != before[i].position || now.rotation != before[i].rotation ||
                now.scale != before[i].scale)
            {
                EXPECT_NE(c.nodes[i]->PoseVersion(), versions[i]) << c.nodes[i]->GetGameObject().Name();
            }
        }
        for (const Transform* t : c.nodes)
        {
            const Pose kept = Read(*t);
            const Pose walked = Walked(*t);
            EXPECT_EQ(kept.position, walked.position) << t->GetGameObject().Name();
            EXPECT_EQ(kept.rotation, walked.rotation) << t->GetGameObject().Name();
            EXPECT_EQ(kept.scale, walked.scale) << t->GetGameObject().Name();
            // The inverse rotation is kept with the pose and must follow it.
            EXPECT_EQ(t->InverseTransformDirection(Vec3(0.5f, -2, 1)),
                      glm::inverse(walked.rotation) * Vec3(0.5f, -2, 1))
                << t->GetGameObject().Name();
        }
        EXPECT_EQ(c.tip().TransformPoint(Vec3(2, -1, 0)),
                  [&]
                  {
                      const Pose p = Walked(c.tip());
                      return p.position + p.rotation * (p.scale * Vec3(2, -1, 0));
                  }());
        if (test.expect)
            test.expect(c, leafBefore);
    }
}

TEST_F(TransformTest, DeepChainMatchesTheWalkAndPointsGoThereAndBack)
{
    Transform* t = &scene().CreateObject("Link0").GetTransform();
    std::vector<Transform*> links{t};
    for (int i = 1; i < 40; ++i)
    {
        t = &scene().CreateObject("Link", &t->GetGameObject()).GetTransform();
        t->SetLocalPosition(Vec3(0.5f, 0.1f * static_cast<float>(i % 3), 0));
        t->SetLocalEulerAngles(Vec3(0, 0, static_cast<float>(7 * i % 50)));
        t->SetLocalScale(Vec3(i % 4 == 0 ? 1.1f : 0.95f, 1, 1));
        links.push_back(t);
    }
    Transform& tip = *links.back();
    (void)tip.Position();
    links.front()->SetLocalPosition(Vec3(100, -50, 0));
    links[20]->Rotate(Vec3(0, 0, 15));
    for (const Transform* link : links)
        EXPECT_EQ(link->Position(), Walked(*link).position);
    const Vec3 local(0.25f, -0.75f, 0);
    ExpectNear(tip.InverseTransformPoint(tip.TransformPoint(local)), local);
}

TEST_F(TransformTest, CopiedHierarchyPlacesChildrenFromTheCopysPose)
{
    gm::GameObject& original = scene().CreateObject("Crane");
    original.GetTransform().SetLocalScale(Vec3(2, 2, 1));
    scene().CreateObject("Hook", &original).GetTransform().SetLocalPosition(Vec3(0, -3, 0));

    gm::GameObject& copy = gm::CopyOf(scene(), original, Vec3(5, 5, 0), gm::EulerDegrees(0, 0, 90));
    Transform& hook = copy.FindChild("Hook")->GetTransform();
    ExpectNear(hook.Position(), Vec3(11, 5, 0));
    copy.GetTransform().Translate(Vec3(-5, 0, 0));
    EXPECT_EQ(hook.Position(), Walked(hook).position);
    ExpectNear(hook.Position(), Vec3(6, 5, 0));
}

// A NaN's sign and payload follow the order the compiler gives a product's operands, so every
// NaN reads as one; all other bits count.
std::array<uint32_t, 3> Bits(const Vec3& v)
{
    const auto bits = [](float c) { return std::isnan(c) ? 0x7fc00000u : std::bit_cast<uint32_t>(c); };
    return {bits(v.x), bits(v.y), bits(v.z)};
}

// Unturned and unscaled parents take a shorter way to place their children; it has to land on
// the very bits of the full sums, signed zeros included, or reports would drift.
TEST_F(TransformTest, UnturnedParentsPlaceChildrenToTheBitOfTheFullSums)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // No axis part, with either sign of zero (an inverse of the identity has -0s), a turn for
    // contrast, and an axis-free turn whose angle part is not finite (the short way is not
    // taken for it).
    const Quat turns[] = {Quat(1, 0, 0, 0), Quat(1, -0.0f, -0.0f, -0.0f), Quat(-1, 0, -0.0f, 0),
                          gm::EulerDegrees(0, 0, 30), Quat(inf, 0, 0, 0)};
    const Vec3 scales[] = {Vec3(1), Vec3(2, 0.5f, 1), Vec3(1, 0, 1)};
    const Vec3 points[] = {Vec3(0),
                           Vec3(-0.0f, 0, -0.0f),
                           Vec3(1.5f, -2.25f, 0),
                           Vec3(tiny, -tiny, 3),
                           Vec3(1e30f, -7e-30f, 0.1f),
                           Vec3(inf, 0, -0.0f)};
    // Zero parent positions of either sign let a signed zero of the product show.
    const Vec3 places[] = {Vec3(10.25f, -3.5f, 0), Vec3(0), Vec3(-0.0f, -0.0f, -0.0f)};
    for (const Vec3& parentAt : places)
        for (const Quat& turn : turns)
            for (const Vec3& scale : scales)
                for (const Vec3& point : points)
                {
                    SCOPED_TRACE(testing::Message()
                                 << "at " << parentAt.x << " turn " << turn.w << "," << turn.x << ","
                                 << turn.y << "," << turn.z << " scale " << scale.x << "," << scale.y
                                 << " point " << point.x << "," << point.y << "," << point.z);
                    gm::GameObject& parent = scene().CreateObject("Parent");
                    gm::GameObject& child = scene().CreateObject("Child", &parent);
                    Transform& p = parent.GetTransform();
                    Transform& c = child.GetTransform();
                    p.SetLocalPosition(parentAt);
                    p.SetLocalRotation(turn);
                    p.SetLocalScale(scale);
                    c.SetLocalPosition(point);
                    EXPECT_EQ(Bits(c.Position()), Bits(parentAt + turn * (scale * point)));
                    EXPECT_EQ(Bits(p.TransformPoint(point)), Bits(parentAt + turn * (scale * point)));
                    EXPECT_EQ(Bits(p.TransformDirection(point)), Bits(turn * point));
                    EXPECT_EQ(Bits(p.InverseTransformDirection(point)), Bits(glm::inverse(turn) * point));
                    EXPECT_EQ(Bits(p.Right()), Bits(turn * Vec3(1, 0, 0)));

                    // Any world point will do; this one keeps its signed zeros into the product.
                    const Vec3 world = point;
                    const Vec3 unturned = glm::inverse(turn) * (world - parentAt);
                    const Vec3 expected(scale.x != 0 ? unturned.x / scale.x : 0,
                                        scale.y != 0 ? unturned.y / scale.y : 0,
                                        scale.z != 0 ? unturned.z / scale.z : 0);
                    EXPECT_EQ(Bits(p.InverseTransformPoint(world)), Bits(expected));
                    c.SetPosition(world);
                    EXPECT_EQ(Bits(c.LocalPosition()), Bits(expected));
                    scene().Destroy(parent);
                }
}
} // namespace
