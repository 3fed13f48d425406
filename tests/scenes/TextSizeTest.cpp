// Every label of the menu and the game's HUD is readable on a 1280 × 800 screen: at least
// 12 pixels at the smallest text size, and the player's text size makes them bigger.
#include "platform/core/GameObject.h"
#include "platform/files/PlayerSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScenes.h"
#include "support/EngineFixture.h"

#include <functional>

using namespace gm;

namespace
{
class TextSizeTest : public EngineTest
{
protected:
    void SetUp() override { RegisterScenes(engine.Scenes()); }
    // Every text under the screen canvases, switched on or not (the windows start off).
    std::vector<const ui::Text*> Texts()
    {
        std::vector<const ui::Text*> texts;
        std::function<void(GameObject&)> walk = [&](GameObject& o)
        {
            for (const auto& c : o.Components())
                if (auto* t = dynamic_cast<const ui::Text*>(c.get()))
                    texts.push_back(t);
            for (Transform* child : o.GetTransform().Children())
                walk(child->GetGameObject());
        };
        for (ui::Canvas* canvas : ui::Canvas::All())
            if (&canvas->GetEngine() == &engine && canvas->Mode == ui::Canvas::RenderMode::ScreenSpaceOverlay)
                walk(canvas->GetGameObject());
        return texts;
    }
    void ExpectReadable(std::string_view sceneName)
    {
        engine.Scenes().BuildNow(sceneName);
        Frames(2);
        const float scale = ui::Canvas::ScaleFor({1280.0f, 800.0f});
        const auto texts = Texts();
        ASSERT_GT(texts.size(), 10u) << sceneName;
        for (const ui::Text* t : texts)
            EXPECT_GE(t->FontSize * scale, 12.0f) << sceneName << ": " << t->GetGameObject().Name() << " \""
                                                  << t->GetText() << "\" is " << t->FontSize * scale << " px";
    }
};

TEST_F(TextSizeTest, MenuAndHudTextsAreAtLeastTwelvePixelsAt1280x800)
{
    ExpectReadable(kMainMenuSceneName);
    ExpectReadable(kGameSceneName);
}
} // namespace
