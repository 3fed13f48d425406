// The main menu's daily rewards, settings and statistics windows.
#include "scenes/MenuScreens.h"

#include "economy/DailyRewardPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/DistanceTraveledHighScoreMeter.h"
#include "presentation/ToggleUIWindow.h"
#include "presentation/VolumeMuter.h"
#include "presentation/VolumeSlider.h"
#include "run/HintMemory.h"
#include "scenes/ControlsScreen.h"
#include "scenes/MenuKit.h"
#include "scenes/RecentRunsChartBuilder.h"
#include "scenes/RunEndScreens.h"
#include "scenes/art/Palette.h"
#include "scenes/art/StoreArt.h"
#include "scenes/art/UiArt.h"

namespace gm::menu
{
namespace
{
namespace palette = art::palette;
using Align = ui::Text::Alignment;

// Adds the button that hides the window. With `save` it reads DONE and also sets SaveOnHide, so
// the wording and the saving cannot drift apart.
void CloseButton(GameObject& window, GameObject& panel, Vec2 position, bool save = false)
{
    ui::Button& close =
        Button(panel, "Close", save ? "DONE" : "CLOSE", position, {300.0f, 96.0f}, {}, palette::kMetal);
    // Lets Escape or the back key close the window just as a tap does.
    close.IsCancel = true;
    close.GetGameObject().AddConfigured<ToggleUIWindow>(
        [&](ToggleUIWindow& t)
        {
            t.Window = window;
            t.Hide = true;
            t.SaveOnHide = save;
        });
}

// Pointers to the parts of one card that the reward panel fills in later. They own nothing: the
// parts belong to the card's objects.
struct Offer
{
    ui::Text* title = nullptr;
    ui::Image* image = nullptr;
    ui::Button* button = nullptr;
    ui::Text* notice = nullptr;
};

// Both reward cards come from here and differ only in name, wording, position and accent. Title,
// image and notice start empty; the caller passes the parts it needs to DailyRewardPanel.
Offer OfferCard(GameObject& panel, std::string_view name, std::string_view heading, std::string_view action,
                float x, Color accent)
{
    GameObject& card = Node(panel, name, {0.5f, 0.5f}, {x, 30.0f}, {520.0f, 560.0f});
    auto& frame = Picture(card, art::PanelSprite(), Color::Hex(0x8a93a8));
    frame.PreserveAspect = false;
    frame.ImageType = ui::Image::Type::Sliced;
    Label(card, "Heading", heading, {0.0f, 220.0f}, {480.0f, 60.0f}, 40.0f, Align::MiddleCenter, accent);
    Offer offer;
    offer.image = &PictureNode(card, "Image", Sprite{}, {0.0f, 60.0f}, {200.0f, 200.0f});
    offer.title = &Label(card, "Title", "", {0.0f, -90.0f}, {480.0f, 60.0f}, 40.0f);
    offer.button = &Button(card, "Claim", action, {0.0f, -200.0f}, {380.0f, 100.0f}, {}, accent);
    // Shares the claim button's spot at y -200 and has no text at first, so a message can take the
    // button's place without moving the layout.
    offer.notice = &Label(card, "Notice", "", {0.0f, -200.0f}, {480.0f, 100.0f}, 30.0f, Align::MiddleCenter,
                          palette::kHazard);
    return offer;
}

// One line of the settings: caption, slider and mute button, all at height `y` and all bound to
// the same volume type. The two controls are not linked to each other here; what they have in
// common is that type.
ui::Slider& VolumeRow(GameObject& panel, std::string_view name, std::string_view caption, float y,
                      VolumeType type)
{
    Label(panel, name, caption, {-430.0f, y}, {260.0f, 70.0f}, 44.0f, Align::MiddleLeft);
    // The suffix keeps this object's name apart from the caption's, which already uses the bare
    // name in the same panel.
    GameObject& bar = Node(panel, std::string(name) + "Slider", {0.5f, 0.5f}, {60.0f, y}, {560.0f, 40.0f});
    Picture(bar, art::GaugeFrameSprite(), Color::White(), true).ImageType = ui::Image::Type::Sliced;
    GameObject& fill = FullScreen(bar, "Fill");
    auto& fillImage = Picture(fill, art::GaugeFillSprite(), palette::kNeonGreen);
    fillImage.PreserveAspect = false;
    GameObject& handle = Node(bar, "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 30.0f});
    Picture(handle, art::ButtonSprite(), palette::kRobotArmour).PreserveAspect = false;
    // The slider sits on the frame, which is a raycast target, so the whole bar can take the
    // touch. Fill and handle are its children and catch nothing themselves.
    auto& slider = bar.AddConfigured<ui::Slider>(
        [&](ui::Slider& s)
        {
            s.FillRect = fill.GetComponent<ui::RectTransform>();
            s.HandleRect = handle.GetComponent<ui::RectTransform>();
        });
    // Told only its volume type, and placed on the same object as the slider it works with.
    bar.AddConfigured<VolumeSlider>([&](VolumeSlider& v) { v.Type = type; });

    // Picks the icon pair for both states: Bgm gets the music icons, any other type the sound
    // icons.
    const bool music = type == VolumeType::Bgm;
    GameObject& mute = Node(panel, std::string(name) + "Mute", {0.5f, 0.5f}, {430.0f, y}, {100.0f, 100.0f});
    auto& icon = Picture(mute, art::IconSprite(music ? art::UiIcon::MusicOn : art::UiIcon::SoundOn),
                         Color::White(), true);
    mute.AddComponent<ui::Button>().TargetGraphic = Handle<ui::Graphic>(&icon);
    mute.AddConfigured<VolumeMuter>(
        [&](VolumeMuter& m)
        {
            m.Type = type;
            // Only the muted picture is passed on; the unmuted one is already on the image created
            // above.
            m.MuteSprite = art::IconSprite(music ? art::UiIcon::MusicOff : art::UiIcon::SoundOff);
            m.Image = icon;
        });
    return slider;
}
} // namespace

GameObject& BuildDailyRewards(GameObject& canvas)
{
    GameObject& window = Window(canvas, "DailyRewardsWindow", "DAILY REWARDS", {1300.0f, 900.0f});
    GameObject& panel = *window.FindChild("Panel");
    // The cards are 520 wide with centres at -300 and 300, so they span -560 to -40 and 40 to 560.
    // That leaves 80 units between them and 90 to each side of the 1300 wide panel.
    const Offer free = OfferCard(panel, "Free", "TODAY'S REWARD", "CLAIM", -300.0f, palette::kNeonGreen);
    const Offer bonus = OfferCard(panel, "Bonus", "BONUS REWARD", "WATCH AD", 300.0f, palette::kNeonPink);

    GameObject& countdown = Node(panel, "NextRewards", {0.5f, 0.5f}, {0.0f, -300.0f}, {900.0f, 60.0f});
    // The caption ends where a gap before the digits begins: each grows away from the other
    // as the text size rises.
    Label(countdown, "Caption", "NEXT REWARDS IN", {-200.0f, 0.0f}, {420.0f, 60.0f}, 36.0f,
          Align::MiddleRight, palette::kRobotShade);
    // The caption's box ends at x 10 (-200 + 210) and this one starts at 30 (180 - 150), which
    // makes the gap 20 units.
    ui::Text& left = Label(countdown, "Countdown", "00:00:00", {180.0f, 0.0f}, {300.0f, 60.0f}, 44.0f,
                           Align::MiddleLeft, palette::kHazard);
    left.GetGameObject().AddComponent<DailyRewardCountDown>();
    CloseButton(window, panel, {0.0f, -380.0f});

    // What was just won, over the cards.
    GameObject& opener = Node(panel, "RewardOpener", {0.5f, 0.5f}, {0.0f, 20.0f}, {1200.0f, 700.0f});
    // Nearly opaque and a tap catcher, so the claim buttons beneath cannot be pressed meanwhile.
    // It reaches from y -330 to 370, over the cards and the countdown, and stops 2 units above
    // CLOSE, whose top is at -332.
    Picture(opener, Sprite{}, Color::Hex(0x0f0c26, 0.94f), true);
    Label(opener, "Title", "REWARD CLAIMED", {0.0f, 250.0f}, {1000.0f, 80.0f}, 60.0f, Align::MiddleCenter,
          palette::kHazard);
    PictureNode(opener, "Glow", art::StoreSprite(art::StoreIcon::Shine), {0.0f, 20.0f}, {360.0f, 360.0f},
                Color::Hex(0xffd23f, 0.5f));
    ui::Image& won = PictureNode(opener, "Image", Sprite{}, {0.0f, 20.0f}, {240.0f, 240.0f});
    Button(opener, "Ok", "OK", {0.0f, -250.0f}, {300.0f, 96.0f}, {}, palette::kButton)
        .GetGameObject()
        .AddConfigured<ToggleUIWindow>(
            [&](ToggleUIWindow& t)
            {
                // Hides only the overlay, which leaves the daily rewards window open with its
                // cards in view again.
                t.Window = opener;
                t.Hide = true;
            });
    // Must start hidden, or it would cover the cards as soon as the window opens.
    opener.SetActive(false);

    // Comes last because it needs parts of both cards and of the overlay. The lambda captures
    // locals of this function by reference, so it must have run before the function returns.
    panel.AddConfigured<DailyRewardPanel>(
        [&](DailyRewardPanel& d)
        {
            d.RewardOpenerPanel = opener;
            d.RewardOpenerImage = won;
            d.DailyRewardButton = *free.button;
            d.DailyRewardAdButton = *bonus.button;
            d.DailyRewardAdNotice = *bonus.notice;
            d.DailyRewardTitle = *free.title;
            d.DailyRewardAdTitle = *bonus.title;
            d.CoinSprite = art::StoreSprite(art::StoreIcon::CoinsMedium);
            d.DailyRewardImage = *free.image;
            d.DailyRewardAdImage = *bonus.image;
        });
    return window;
}

GameObject& BuildSettings(GameObject& canvas)
{
    GameObject& window = Window(canvas, "SettingsWindow", "SETTINGS", {1200.0f, 900.0f});
    GameObject& panel = *window.FindChild("Panel");
    // The rows are 140 units apart, which leaves 40 between their mute buttons of 100 units.
    VolumeRow(panel, "Music", "MUSIC", 170.0f, VolumeType::Bgm);
    VolumeRow(panel, "Effects", "EFFECTS", 30.0f, VolumeType::Sfx);
    // The controls window sits above this one, so closing it comes back here.
    GameObject& controls = BuildControls(canvas);
    // Opens the controls window without hiding this one, so the settings are still there
    // underneath.
    Button(panel, "Controls", "CONTROLS & COMFORT", {0.0f, -120.0f}, {620.0f, 96.0f}, {}, palette::kRobotBlue)
        .GetGameObject()
        .AddConfigured<ToggleUIWindow>([&](ToggleUIWindow& t) { t.Window = controls; });
    // The first-run hints (and the mini boss's briefing) are shown again from the next run.
    ui::Button& hints = Button(panel, "ShowHints", "SHOW HINTS AGAIN", {0.0f, -240.0f}, {620.0f, 96.0f}, {},
                               palette::kRobotBlue);
    // The listener lives on after this function, so it holds the caption through a handle and
    // checks that it still exists before writing to it.
    hints.OnClick.AddListener(
        [caption = Handle<ui::Text>(hints.GetGameObject().GetComponentInChildren<ui::Text>(true))]
        {
            Engine* engine = Engine::Active();
            // The engine is looked up at the moment of the tap. With none active, Forget is not
            // called at all, and the player reads the same HINTS NOT RESET as when Forget returns
            // false.
            const bool forgotten = engine && HintMemory::Forget(engine->GetPaths().dataDir);
            if (ui::Text* text = caption.Get())
                text->SetText(forgotten ? "HINTS WILL SHOW" : "HINTS NOT RESET");
        });
    // Closing the window is what writes the volumes to the save.
    CloseButton(window, panel, {0.0f, -370.0f}, true);
    return window;
}

// Stacks the best distance, the kill figures, the recent runs chart and the close button in one
// panel. The figures are filled in by components and by the two Add helpers, so this function only
// fixes the layout.
GameObject& BuildStatistics(GameObject& canvas)
{
    GameObject& window = Window(canvas, "StatisticsWindow", "STATISTICS", {1400.0f, 960.0f});
    GameObject& panel = *window.FindChild("Panel");
    Label(panel, "BestCaption", "BEST DISTANCE", {0.0f, 310.0f}, {900.0f, 60.0f}, 40.0f, Align::MiddleCenter,
          palette::kRobotShade);
    // "0 m" is just the starting text; the meter component added to this object below is what ties
    // it to the high score.
    ui::Text& best = Label(panel, "Best", "0 m", {0.0f, 225.0f}, {900.0f, 100.0f}, 84.0f, Align::MiddleCenter,
                           palette::kNeonGreen);
    best.GetGameObject().AddComponent<DistanceTraveledHighScoreMeter>();
    // The kills of all runs and the best run's, per enemy kind.
    AddStatsScreen(panel, -60.0f);
    AddRecentRunsChart(panel, -278.0f);
    // Nothing can be changed in this window, so it closes without asking for a save.
    CloseButton(window, panel, {0.0f, -380.0f});
    return window;
}
} // namespace gm::menu
