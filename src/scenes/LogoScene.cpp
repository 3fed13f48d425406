/*
 * Builds the start-up scene: the app managers, a canvas with a full-screen colour, an emblem, a
 * title, a studio line and a hint, and last the object that runs the logo. Children are created
 * back to front, so the colour fill has to come before everything that lies on it. The logic
 * object comes at the end because it is handed the hint, which must exist by then, and the name of
 * the scene that follows.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "presentation/FadeInOut.h"
#include "sceneflow/LogoSceneLogic.h"
#include "scenes/AppManagers.h"
#include "scenes/MenuKit.h"
#include "scenes/MenuScenes.h"
#include "scenes/art/Palette.h"
#include "scenes/art/StoreArt.h"

namespace gm
{
void BuildLogoScene(Scene& scene)
{
    namespace palette = art::palette;
    using Align = ui::Text::Alignment;
    AddAppManagers(scene);

    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<ui::Canvas>();
    GameObject& root = menu::FullScreen(canvasObject, "Logo");
    menu::Picture(root, Sprite{}, palette::kSkyTop, true);
    // The robot's head comes up out of the dark, holds, and goes again before the menu.
    GameObject& emblem = menu::PictureNode(root, "Emblem", art::StoreSprite(art::StoreIcon::Revive),
                                           {0.0f, 130.0f}, {300.0f, 300.0f})
                             .GetGameObject();
    emblem.AddComponent<FadeInOut>();
    menu::Label(root, "Title", "GRAVEMAW", {0.0f, -90.0f}, {1400.0f, 170.0f}, 150.0f, Align::MiddleCenter,
                palette::kNeonGreen);
    menu::Label(root, "Studio", "a T19 security robot story", {0.0f, -200.0f}, {1400.0f, 60.0f}, 40.0f,
                Align::MiddleCenter, palette::kRobotShade);
    ui::Text& hint = menu::Label(root, "SkipHint", "tap to continue", {0.0f, -420.0f}, {800.0f, 50.0f}, 32.0f,
                                 Align::MiddleCenter, palette::kRobotShade);
    // Starts switched off and is passed to the logic object below as SkipHint, which is what lets
    // it appear later.
    hint.GetGameObject().SetActive(false);

    scene.CreateObject("LogoSceneLogic")
        .AddConfigured<LogoSceneLogic>(
            [&](LogoSceneLogic& logo)
            {
                logo.MenuSceneName = std::string(kMainMenuSceneName);
                logo.SkipHint = hint.GetGameObject();
            });
}
} // namespace gm
