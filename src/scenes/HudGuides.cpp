/*
 * Adds two hidden text boxes to the HUD canvas and the two components on the root that drive them.
 * The announcer also holds the hints component, so that one is created first.
 */
#include "scenes/HudGuides.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "run/Announcer.h"
#include "run/FirstRunHints.h"
#include "scenes/HudKit.h"
#include "scenes/art/Palette.h"

namespace gm
{
void AddHudGuides(GameObject& root, GameObject& canvas)
{
    using Align = ui::Text::Alignment;
    namespace palette = art::palette;

    // Room for two lines at the largest text size.
    GameObject& bannerObject =
        hudkit::Node(canvas, "Banner", {0.5f, 1.0f}, {0.0f, -236.0f}, {1500.0f, 170.0f}, {0.5f, 1.0f});
    ui::Text& banner = hudkit::Label(bannerObject, "", 60.0f, Align::MiddleCenter, palette::kHazard);
    banner.WrapWords = true;
    bannerObject.SetActive(false);

    GameObject& hintObject =
        hudkit::Node(canvas, "Hint", {0.5f, 0.0f}, {0.0f, 320.0f}, {1300.0f, 110.0f}, {0.5f, 0.0f});
    ui::Text& hint = hudkit::Label(hintObject, "", 42.0f, Align::MiddleCenter, palette::kRobotArmour);
    hint.WrapWords = true;
    // Both boxes start inactive, so neither shows before it has text.
    hintObject.SetActive(false);

    auto& hints = root.AddComponent<FirstRunHints>();
    hints.HintText = hint;
    auto& announcer = root.AddComponent<Announcer>();
    announcer.BannerText = banner;
    announcer.Hints = hints;
    announcer.BossColor = palette::kHazard;
    announcer.BestColor = palette::kNeonGreen;
}
} // namespace gm
