/*
 * Registers the interface art and checks that one path gives both a sprite and a template, and
 * that an object made from the template shows that same sprite.
 */
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/art/UiArt.h"
#include "support/EngineFixture.h"

namespace
{
class UiResourcesTest : public EngineTest
{
};

TEST_F(UiResourcesTest, HeartsLoadByPathAsSpritesAndTemplates)
{
    gm::Resources& resources = engine.GetResources();
    gm::art::RegisterUiResources(resources);
    for (const char* path : {"GUI/GUIHeartFull", "GUI/GUIHeartEmpty"})
    {
        const gm::Sprite sprite = resources.LoadSprite(path);
        ASSERT_TRUE(sprite) << path;
        const gm::Template* tmpl = resources.LoadTemplate(path);
        ASSERT_NE(tmpl, nullptr) << path;
        gm::GameObject& heart = scene().Instantiate(*tmpl);
        const auto* image = heart.GetComponent<gm::ui::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Sprite.texture, sprite.texture);
        // A heart is only a picture, so it must not catch pointer input.
        EXPECT_FALSE(image->RaycastTarget);
        EXPECT_EQ(heart.GetComponent<gm::ui::RectTransform>()->SizeDelta, sprite.sizePixels);
    }
    // The loop would also pass if both paths gave the same picture, so the two hearts are compared
    // here.
    EXPECT_NE(resources.LoadSprite("GUI/GUIHeartFull").texture,
              resources.LoadSprite("GUI/GUIHeartEmpty").texture);
}
} // namespace
