/*
 * Builds the in-game HUD as a tree of UI objects and wires it to one GUIManager on the "HUD" root.
 * AddHud lays out the readouts first, then the guides, the run-end layers, the pause layer and
 * last the fader, because later siblings are drawn over earlier ones. The helpers above it make
 * the repeated pieces: buttons, full-screen layers and gauges. Once all widgets exist, they are
 * assigned to the manager's fields. Button callbacks run long after AddHud has returned, so they
 * look up game objects at the click or hold references to components in the tree.
 */
#include "scenes/HudBuilder.h"

#include "persistence/SaveManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Text.h"
#include "presentation/PausePanel.h"
#include "presentation/SoundManager.h"
#include "run/GUIManager.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "scenes/ControlOverlay.h"
#include "scenes/GameScene.h"
#include "scenes/HudGuides.h"
#include "scenes/HudKit.h"
#include "scenes/RunEndScreens.h"
#include "scenes/art/Palette.h"
#include "scenes/art/UiArt.h"

#include <functional>

namespace gm
{
namespace
{
namespace palette = art::palette;
using hudkit::FullScreen;
using hudkit::Label;
using hudkit::Node;
using hudkit::Picture;

// The save's robot designation, for the HUD.
class SaveProfile final : public Component, public IRunProfile
{
public:
    // Registration follows the enabled state, so the scene does not keep a pointer to this object
    // after it is disabled. The two calls must stay paired.
    void OnEnable() override { GetScene().RegisterInterface<IRunProfile>(this); }
    void OnDisable() override { GetScene().UnregisterInterface<IRunProfile>(this); }
    std::string CurrentPlayerName() const override
    {
        // Gives an empty name both when there is no save manager and when the save has no name
        // set, so callers need no null check.
        SaveManager* save = SaveManager::Instance();
        return save && save->Data().CurrentPlayerName ? *save->Data().CurrentPlayerName : std::string();
    }
};

// Makes a centred 520 by 110 button and returns its caption, not the button, so that the music and
// sound switches can have their text changed later. Other callers ignore the result.
ui::Text& AddButton(GameObject& parent, const char* name, std::string_view caption, Vec2 position,
                    std::function<void()> onClick)
{
    GameObject& o = Node(parent, name, {0.5f, 0.5f}, position, {520.0f, 110.0f});
    auto& image = Picture(o, art::ButtonSprite(), palette::kRobotBlue, true);
    image.ImageType = ui::Image::Type::Sliced;
    auto& button = o.AddComponent<ui::Button>();
    button.TargetGraphic = Handle<ui::Graphic>(&image);
    button.OnClick.AddListener(std::move(onClick));
    return Label(menu::CaptionBox(o), caption, 48.0f, ui::Text::Alignment::MiddleCenter);
}

// A full-screen layer: a dim backdrop that takes every tap, a panel and its title.
GameObject& Layer(GameObject& canvas, const char* name, std::string_view title, float panelHeight)
{
    // The backdrop fills the screen and is the parent of the panel, so switching this one object
    // shows or hides everything. AddHud later finds the panel by its name "Panel", so the name
    // must not change.
    GameObject& layer = FullScreen(canvas, name);
    Picture(layer, Sprite{}, Color(0.0f, 0.0f, 0.0f, 0.55f), true);
    GameObject& panel = Node(layer, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, panelHeight});
    Picture(panel, art::PanelSprite(), palette::kMetalDark).ImageType = ui::Image::Type::Sliced;
    GameObject& heading = Node(panel, "Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {700.0f, 100.0f});
    Label(heading, title, 72.0f, ui::Text::Alignment::MiddleCenter, palette::kHazard);
    // Hidden from the start, so the layer takes no taps until it is activated.
    layer.SetActive(false);
    return layer;
}

// Returns the fill image, whose FillAmount sets the reading. The Animator sits on the enclosing
// gauge object, not on the image, and has to be reached through the image's parent.
ui::Image& Gauge(GameObject& parent, const char* name, Vec2 position, Color fill, art::UiIcon icon)
{
    GameObject& gauge = Node(parent, name, {0.0f, 1.0f}, position, {420.0f, 44.0f}, {0.0f, 1.0f});
    // The icon's right edge lies 8 units left of the bar. With a gauge at x 110 the 56-unit icon
    // runs from 46 to 102, which is why gauges cannot sit flush with the screen edge.
    GameObject& iconObject = Node(gauge, "Icon", {0.0f, 0.5f}, {-8.0f, 0.0f}, {56.0f, 56.0f}, {1.0f, 0.5f});
    Picture(iconObject, art::IconSprite(icon));
    GameObject& frame = FullScreen(gauge, "Frame");
    Picture(frame, art::GaugeFrameSprite()).ImageType = ui::Image::Type::Sliced;
    // The fill leaves a 6-unit rim inside the frame: 420 - 408 = 12 across and 44 - 32 = 12 down,
    // half on each side.
    GameObject& fillObject = Node(gauge, "Fill", {0.0f, 0.5f}, {6.0f, 0.0f}, {408.0f, 32.0f}, {0.0f, 0.5f});
    auto& image = Picture(fillObject, art::GaugeFillSprite(), fill);
    // A filled image is cut off by its fill amount, so the reading changes without resizing the
    // object.
    image.ImageType = ui::Image::Type::Filled;
    image.FillMethod = FillMethod::Horizontal;
    gauge.AddComponent<Animator>();
    return image;
}
} // namespace

GUIManager& AddHud(Scene& scene)
{
    using Align = ui::Text::Alignment;
    GameObject& root = scene.CreateObject("HUD");
    root.AddComponent<SaveProfile>();

    // The touch controls sit lowest: every widget above them takes its taps first.
    GameObject& controls = AddControlOverlay(scene);
    controls.GetTransform().SetParent(&root.GetTransform(), false);

    GameObject& canvasObject = scene.CreateObject("HudCanvas", &root);
    canvasObject.AddComponent<ui::Canvas>().SortOrder = 10;
    GameObject& canvas = FullScreen(canvasObject, "Root");

    // The readouts' boxes have room for the largest text size, so the HUD grows with the
    // player's choice; the gauges, the hearts and the name stack below them.
    GameObject& distance =
        Node(canvas, "Distance", {0.5f, 1.0f}, {0.0f, -20.0f}, {800.0f, 140.0f}, {0.5f, 1.0f});
    ui::Text& points = Label(distance, "0 m", 76.0f, Align::MiddleCenter);

    GameObject& coins = Node(canvas, "Coins", {0.0f, 1.0f}, {110.0f, -28.0f}, {300.0f, 100.0f}, {0.0f, 1.0f});
    GameObject& coinIcon = Node(coins, "Icon", {0.0f, 0.5f}, {-12.0f, 0.0f}, {64.0f, 64.0f}, {1.0f, 0.5f});
    Picture(coinIcon, art::IconSprite(art::UiIcon::Coin));
    ui::Text& coinsText = Label(coins, "0", 56.0f, Align::MiddleLeft, palette::kCoin);

    // The gauges are stacked by hand: this one starts at -144 and is 44 high, so it ends at -188,
    // 22 units above the next at -210.
    ui::Image& health =
        Gauge(canvas, "HealthGauge", {110.0f, -144.0f}, palette::kDanger, art::UiIcon::HeartFull);
    ui::Image& infection =
        Gauge(canvas, "InfectionGauge", {110.0f, -210.0f}, palette::kVomit, art::UiIcon::Virus);
    // The infection gauge starts empty.
    infection.FillAmount = 0.0f;

    GameObject& hearts =
        Node(canvas, "Hearts", {1.0f, 1.0f}, {-40.0f, -236.0f}, {220.0f, 60.0f}, {1.0f, 1.0f});

    // The right edge stops at -160 to leave room for the pause button, which runs from -130 to
    // -30, so 30 units remain between them.
    GameObject& timer =
        Node(canvas, "Timer", {1.0f, 1.0f}, {-160.0f, -26.0f}, {410.0f, 110.0f}, {1.0f, 1.0f});
    GameObject& clock = Node(timer, "Icon", {0.0f, 0.5f}, {-12.0f, 0.0f}, {64.0f, 64.0f}, {1.0f, 0.5f});
    Picture(clock, art::IconSprite(art::UiIcon::Clock), palette::kVomit);
    ui::Text& time = Label(timer, "60.000", 60.0f, Align::MiddleLeft, palette::kVomit);
    timer.AddComponent<Animator>();

    GameObject& name =
        Node(canvas, "PlayerName", {1.0f, 1.0f}, {-40.0f, -148.0f}, {520.0f, 76.0f}, {1.0f, 1.0f});
    // Empty until the GUIManager, which receives this text below, has a name to show.
    ui::Text& playerName = Label(name, "", 40.0f, Align::MiddleRight, palette::kRobotShade);

    GameObject& levelObject =
        Node(canvas, "LevelName", {0.0f, 0.0f}, {24.0f, 16.0f}, {600.0f, 52.0f}, {0.0f, 0.0f});
    ui::Text& level = Label(levelObject, "", 28.0f, Align::LowerLeft, palette::kRobotShade);

    GameObject& countdownObject = Node(canvas, "Countdown", {0.5f, 0.5f}, {0.0f, 80.0f}, {800.0f, 260.0f});
    ui::Text& countdown = Label(countdownObject, "", 220.0f, Align::MiddleCenter, palette::kHazard);
    // Added before the full-screen layers, so those cover the banner and the hints when they open.
    AddHudGuides(root, canvas);

    GameObject& pause =
        Node(canvas, "PauseButton", {1.0f, 1.0f}, {-30.0f, -30.0f}, {100.0f, 100.0f}, {1.0f, 1.0f});
    auto& pauseImage = Picture(pause, art::IconSprite(art::UiIcon::Pause), Color::White(), true);
    auto& pauseButton = pause.AddComponent<ui::Button>();
    pauseButton.TargetGraphic = Handle<ui::Graphic>(&pauseImage);
    pauseButton.Navigable = false; // the pause key does this; Space must lift, not pause
    pauseButton.OnClick.AddListener(
        []
        {
            // The manager is looked up at each click and may be absent, in which case the button
            // does nothing.
            if (GameManager* game = GameManager::Registered())
                game->Pause();
        });

    // Created before the buttons because their callbacks capture it by reference. Its widget
    // fields are still unset at this point and are filled at the end of the function.
    auto& gui = root.AddComponent<GUIManager>();
    gui.FindSoundSwitches = [](bool make) -> ISoundSwitches*
    { return make ? SoundManager::Instance() : SoundManager::Registered(); };
    // The boost panel, the revive screen and the game-over layer with the results; the pause
    // layer comes after them, so it shows over them.
    const RunEndLayers runEnd = AddRunEndLayers(canvas);
    GameObject& pauseLayer = Layer(canvas, "PauseScreen", "PAUSED", 900.0f);
    // Dereferenced without a check: it relies on Layer having created a child called "Panel".
    GameObject& pausePanel = *pauseLayer.FindChild("Panel");
    auto& pauseReport = pausePanel.AddComponent<PausePanel>();
    AddButton(pausePanel, "Continue", "CONTINUE", {0.0f, 140.0f},
              []
              {
                  if (GameManager* game = GameManager::Registered())
                      game->UnPause();
              });
    // Buttons are placed 130 units apart at 140, 10, -120, -250 and -380, and each is 110 high, so
    // 20 units separate them. The lowest ends at -435, just inside the 900-high panel's edge at
    // -450. A sixth row needs a taller panel.
    AddButton(pausePanel, "Restart", "RESTART", {0.0f, 10.0f},
              [&gui, &pauseReport]
              {
                  // The retry is reported before the restart begins, while the panel and its run
                  // are still there.
                  pauseReport.OnRetry();
                  gui.Restart();
              });
    // Back to the menu through the runner loop, which unpauses and fades out first.
    AddButton(pausePanel, "MainMenu", "MAIN MENU", {0.0f, -380.0f},
              [&pauseReport]
              {
                  // Reported first, as with Restart, since the next call leaves this scene.
                  // Without a registered runner the report is made but the scene stays.
                  pauseReport.OnQuit();
                  if (LevelManager* runner = LevelManager::Registered())
                      runner->GotoLevel("MainMenu");
              });
    ui::Text& music =
        AddButton(pausePanel, "MusicSwitch", "MUSIC: ON", {0.0f, -120.0f}, [&gui] { gui.ToggleMusic(); });
    ui::Text& sound =
        AddButton(pausePanel, "SoundSwitch", "SOUND: ON", {0.0f, -250.0f}, [&gui] { gui.ToggleSfx(); });

    // Black at first: the runner loop fades in from it.
    GameObject& faderObject = FullScreen(canvas, "Fader");
    auto& fader = Picture(faderObject, Sprite{}, Color(0.0f, 0.0f, 0.0f, 1.0f));
    faderObject.AddComponent<ui::ScreenFader>();

    gui.PauseScreen = pauseLayer;
    // The run-end layers arrive as pointers and are dereferenced unchecked, so AddRunEndLayers has
    // to fill in each one used here.
    gui.ReviveScreen = *runEnd.reviveScreen;
    gui.GameOverScreen = *runEnd.gameOverScreen;
    gui.BoostPanel = *runEnd.boostPanel;
    gui.HeartsContainer = hearts;
    gui.PointsText = points;
    gui.CoinsText = coinsText;
    gui.TimeText = time;
    gui.LevelText = level;
    // Maps the scene's name to the title shown for it; another playable scene would need its own
    // pair.
    gui.LevelTitles = {{std::string(kGameSceneName), "ZOMBIE CITY"}};
    gui.CountdownText = countdown;
    gui.Fader = fader;
    gui.HealthBar = health;
    gui.InfectionMask = infection;
    gui.PlayerNameHUD = playerName;
    gui.PlayerNameResults = *runEnd.playerNameResults;
    gui.TimerAnimator = timer.GetComponent<Animator>();
    // `health` is the fill image, one level below the gauge that carries the Animator. Putting
    // another object between the two would make this lookup miss it.
    gui.HealthAnimator =
        health.GetGameObject().GetTransform().Parent()->GetGameObject().GetComponent<Animator>();
    gui.MusicLabel = music;
    gui.SoundLabel = sound;
    return gui;
}
} // namespace gm
