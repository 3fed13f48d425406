/*
 * Exercises a registry that maps paths to sprites and templates: each is added under a string and
 * fetched again by that same string, and a path that was not added gives a null template or a
 * sprite that tests false. The first test needs no engine and uses a registry of its own. The
 * second goes through the engine's registry, because it also instantiates the template it
 * registered into a scene.
 */
#include "platform/resources/Resources.h"

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace
{
// Tells which of two builder functions made an object: the first writes 1 and its replacement
// writes 2.
struct Marker : gm::Component
{
    int version = 0;
};

TEST(ResourcesTest, LoadsWhatWasRegisteredAndNothingElse)
{
    gm::Resources resources;
    EXPECT_EQ(resources.LoadTemplate("GUI/Missing"), nullptr);
    EXPECT_FALSE(resources.LoadSprite("GUI/Missing"));

    int loads = 0;
    // A sprite and a template may share one path, as they are looked up separately.
    resources.AddSprite("GUI/Icon",
                        [&]
                        {
                            ++loads;
                            gm::Sprite s;
                            s.sizePixels = {64, 32};
                            return s;
                        });
    resources.AddTemplate("GUI/Icon", gm::Template{"Icon", [](gm::GameObject&) {}});
    EXPECT_TRUE(resources.HasSprite("GUI/Icon"));
    EXPECT_TRUE(resources.HasTemplate("GUI/Icon"));
    EXPECT_FALSE(resources.HasSprite("gui/icon")); // exact match only
    EXPECT_EQ(resources.LoadSprite("GUI/Icon").sizePixels, gm::Vec2(64, 32));
    EXPECT_EQ(loads, 1);
    ASSERT_NE(resources.LoadTemplate("GUI/Icon"), nullptr);
    EXPECT_EQ(resources.LoadTemplate("GUI/Icon")->name, "Icon");
    // A leading part of a registered path is no match, so "GUI" does not find "GUI/Icon".
    EXPECT_EQ(resources.LoadTemplate("GUI"), nullptr);
}

class ResourcesEngineTest : public EngineTest
{
};

TEST_F(ResourcesEngineTest, ReplacingATemplateKeepsItsAddress)
{
    gm::Resources& resources = engine.GetResources();
    resources.AddTemplate("Things/Thing", gm::Template{"Thing", [](gm::GameObject& o)
                                                       { o.AddComponent<Marker>().version = 1; }});
    const gm::Template* first = resources.LoadTemplate("Things/Thing");
    resources.AddTemplate("Things/Thing", gm::Template{"Thing", [](gm::GameObject& o)
                                                       { o.AddComponent<Marker>().version = 2; }});
    EXPECT_EQ(resources.LoadTemplate("Things/Thing"), first);
    // Instantiates through the pointer taken before the replacement, so a version of 2 shows that
    // the new builder is reached from the old address.
    gm::GameObject& copy = scene().Instantiate(*first);
    EXPECT_EQ(copy.Name(), "Thing");
    EXPECT_EQ(copy.GetComponent<Marker>()->version, 2);
}
} // namespace
