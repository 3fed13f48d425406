/*
 * Checks the two ways gm::CopyOf makes a copy. An object with no source template is copied from
 * its current state: name, tag, layer, scale, children and sprite renderers, but not a Wiring. An
 * object made from a template is built by running that template's builder again, so later changes
 * to its components are lost. In both cases the position comes from the call.
 */
#include "platform/core/ObjectCopy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace
{
struct Wiring : gm::Component
{
    int built = 0;
};

TEST_F(EngineTest, CopyOfAnObjectWithoutATemplateCarriesWhatCanBeCopied)
{
    gm::GameObject& original = scene().CreateObject("Sign");
    original.SetTag("Scenery");
    original.SetLayer(3);
    original.GetTransform().SetLocalScale(gm::Vec3(2, 1, 1));
    original.AddComponent<gm::SpriteRenderer>().Color = gm::Color::Black();
    original.AddComponent<Wiring>();
    gm::GameObject& child = scene().CreateObject("Lamp", &original);
    child.GetTransform().SetLocalPosition(gm::Vec3(0, 3, 0));
    child.AddComponent<gm::SpriteRenderer>().FlipX = true;
    child.SetActive(false);

    gm::GameObject& copy = gm::CopyOf(scene(), original, gm::Vec3(10, 0, 0), gm::Quat(1, 0, 0, 0));
    EXPECT_EQ(copy.Name(), "Sign");
    EXPECT_EQ(copy.Tag(), "Scenery");
    EXPECT_EQ(copy.Layer(), 3);
    EXPECT_EQ(copy.GetTransform().Position(), gm::Vec3(10, 0, 0));
    EXPECT_EQ(copy.GetTransform().LocalScale(), gm::Vec3(2, 1, 1));
    ASSERT_NE(copy.GetComponent<gm::SpriteRenderer>(), nullptr);
    EXPECT_EQ(copy.GetComponent<gm::SpriteRenderer>()->Color, gm::Color::Black());
    EXPECT_EQ(copy.GetComponent<Wiring>(), nullptr) << "only its builder could wire it";

    gm::GameObject* lamp = copy.FindChild("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->ActiveSelf());
    // The local position stays (0, 3, 0) although the copied root stands at x = 10, so moving the
    // root must not be added to the child.
    EXPECT_EQ(lamp->GetTransform().LocalPosition(), gm::Vec3(0, 3, 0));
    ASSERT_NE(lamp->GetComponent<gm::SpriteRenderer>(), nullptr);
    EXPECT_TRUE(lamp->GetComponent<gm::SpriteRenderer>()->FlipX);
    // A count of 2 would mean the copied lamp was hung under the original.
    EXPECT_EQ(original.GetTransform().ChildCount(), 1u);
}

TEST_F(EngineTest, CopyOfATemplatedObjectBuildsTheTemplateAgain)
{
    const gm::Template tmpl{"Crate", [](gm::GameObject& root) { root.AddComponent<Wiring>().built = 1; }};
    gm::GameObject& original = scene().Instantiate(tmpl);
    // 5 differs from the builder's 1 and the default 0, so the value read from the copy tells
    // which one it got.
    original.GetComponent<Wiring>()->built = 5;
    gm::GameObject& copy = gm::CopyOf(scene(), original, gm::Vec3(1, 2, 0), gm::Quat(1, 0, 0, 0));
    EXPECT_EQ(copy.SourceTemplate(), &tmpl);
    ASSERT_NE(copy.GetComponent<Wiring>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Wiring>()->built, 1);
    EXPECT_EQ(copy.GetTransform().Position(), gm::Vec3(1, 2, 0));
}
} // namespace
