/*
 * Builds the main menu as one tree under a single canvas and wires its parts together. Creation
 * order is drawing order: backdrop, labels and buttons first, then the pop-up windows, then the
 * intro layer that covers them all. Buttons reach their windows through ToggleUIWindow components,
 * and the windows start switched off. The logic object is created last, since it is handed the
 * play button, the loading bar and the pieces of the intro, all of which must exist by then.
 */
#include "economy/CoinBalanceText.h"
#include "persistence/CloudSavePanel.h"
#include "persistence/LoginButton.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/LocalizableText.h"
#include "presentation/ToggleUIWindow.h"
#include "sceneflow/MainMenuLogic.h"
#include "scenes/AppManagers.h"
#include "scenes/GameScene.h"
#include "scenes/MenuKit.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuScreens.h"
#include "scenes/art/IntroStoryboard.h"
#include "scenes/art/Palette.h"
#include "scenes/art/StoreArt.h"
#include "scenes/art/UiArt.h"
#include "services/VersionVisualizer.h"

namespace gm
{
namespace
{
namespace palette = art::palette;
using Align = ui::Text::Alignment;

// Makes a button show a window by adding a ToggleUIWindow to the button's own object. Hide is left
// at its default here; the buttons that close a window set it to true.
void Opens(ui::Button& button, GameObject& window)
{
    button.GetGameObject().AddConfigured<ToggleUIWindow>([&](ToggleUIWindow& t) { t.Window = window; });
}

// Takes the text's present wording as the fallback for the key, so the caption must be set before
// this is called.
void Localised(ui::Text& text, std::string_view key)
{
    text.GetGameObject().AddConfigured<LocalizableText>(
        [&](LocalizableText& l)
        {
            l.LocKey = std::string(key);
            l.DefaultText = text.GetText();
        });
}

// Asked before the game ends: a stray Escape or back key loses nothing.
GameObject& BuildQuitQuestion(GameObject& root)
{
    GameObject& window = menu::Window(root, "QuitWindow", "QUIT GRAVEMAW?", {900.0f, 480.0f});
    // Window() names its inner frame "Panel". The result is used without a null check, so a new
    // name there has to be followed here.
    GameObject& panel = *window.FindChild("Panel");
    menu::Label(panel, "Text", "Your progress is saved.", {0.0f, 30.0f}, {800.0f, 70.0f}, 40.0f,
                Align::MiddleCenter, palette::kRobotShade);
    // The keys' focus lands on the answer nearest the middle: STAY, so Enter after Escape stays.
    ui::Button& stay = menu::Button(panel, "Stay", "STAY", {-170.0f, -130.0f}, {300.0f, 100.0f}, {},
                                    palette::kRobotBlue);
    // The listener outlives this function, so it binds to the engine itself and to no local.
    // QUIT's centre is 200 units from the middle against STAY's 170, which is what gives STAY the
    // first focus; keep that order when moving either button.
    menu::Button(panel, "Quit", "QUIT", {200.0f, -130.0f}, {300.0f, 100.0f},
                 [&engine = root.GetEngine()] { engine.RequestQuit(); }, palette::kDanger);
    stay.IsCancel = true;
    stay.GetGameObject().AddConfigured<ToggleUIWindow>(
        [&](ToggleUIWindow& t)
        {
            t.Window = window;
            t.Hide = true;
        });
    return window;
}

// Sign-in, and once signed in the cloud-save panel in its place.
void AddAccount(GameObject& root)
{
    // Anchor and pivot are both the top right corner, so the position of -40, -40 is a plain 40
    // unit margin from the screen's edges.
    GameObject& account =
        menu::Node(root, "Account", {1.0f, 1.0f}, {-40.0f, -40.0f}, {460.0f, 420.0f}, {1.0f, 1.0f});
    GameObject& panelObject =
        menu::Node(account, "CloudSavePanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 420.0f});
    ui::Button& upload = menu::Button(panelObject, "Upload", "UPLOAD SAVE", {0.0f, 150.0f}, {420.0f, 90.0f},
                                      {}, palette::kRobotBlue, 36.0f);
    ui::Button& download = menu::Button(panelObject, "Download", "DOWNLOAD SAVE", {0.0f, 50.0f},
                                        {420.0f, 90.0f}, {}, palette::kRobotBlue, 36.0f);
    ui::Button& logout = menu::Button(panelObject, "SignOut", "SIGN OUT", {0.0f, -50.0f}, {420.0f, 90.0f}, {},
                                      palette::kMetal, 36.0f);
    ui::Text& status = menu::Label(panelObject, "Status", "", {0.0f, -135.0f}, {460.0f, 60.0f}, 30.0f,
                                   Align::MiddleCenter, palette::kHazard);
    // Has the same place and size as UPLOAD SAVE: the panel fills the same 460 by 420 box, and
    // both buttons sit at y 150. Only one of the two may therefore be visible at a time.
    ui::Button& signIn = menu::Button(account, "SignIn", "SIGN IN", {0.0f, 150.0f}, {420.0f, 90.0f}, {},
                                      palette::kMetal, 36.0f);
    // The menu starts in its signed-out form, with the panel off and SIGN IN showing.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddConfigured<CloudSavePanel>(
        [&](CloudSavePanel& p)
        {
            p.UploadButton = &upload;
            p.DownloadButton = &download;
            p.LogoutButton = &logout;
            p.LoginButton = &signIn.GetGameObject();
            p.StatusText = &status;
        });
    // The panel and the sign-in button refer to each other. The panel is configured first, from a
    // button that already exists, and only then can the button be given the panel.
    signIn.GetGameObject().AddConfigured<LoginButton>([&](LoginButton& b)
                                                      { b.CloudSavePanel = &panel.GetGameObject(); });
}
} // namespace

void BuildMainMenuScene(Scene& scene)
{
    AddAppManagers(scene);

    GameObject& canvasObject = scene.CreateObject("MenuCanvas");
    canvasObject.AddComponent<ui::Canvas>();
    GameObject& root = menu::FullScreen(canvasObject, "Menu");
    // The backdrop is stretched to fill the screen whatever its shape, and also takes the taps
    // that miss the buttons.
    menu::Picture(root, art::MenuBackdropSprite(), Color::White(), true).PreserveAspect = false;

    // Between the coin balance and the account buttons, at every text size.
    menu::Label(root, "Title", "GRAVEMAW", {0.0f, 360.0f}, {880.0f, 150.0f}, 120.0f, Align::MiddleCenter,
                palette::kNeonGreen);
    menu::Label(root, "Subtitle", "T19 SECURITY ROBOT", {0.0f, 250.0f}, {1200.0f, 60.0f}, 40.0f,
                Align::MiddleCenter, palette::kRobotShade);

    // Pinned by its top left corner, with the same 40 unit margin as the account box on the other
    // side.
    GameObject& coins =
        menu::Node(root, "Coins", {0.0f, 1.0f}, {40.0f, -40.0f}, {420.0f, 90.0f}, {0.0f, 1.0f});
    menu::PictureNode(coins, "Icon", art::IconSprite(art::UiIcon::Coin), {-160.0f, 0.0f}, {80.0f, 80.0f});
    menu::Label(coins, "Balance", "0", {50.0f, 0.0f}, {320.0f, 90.0f}, 60.0f, Align::MiddleLeft,
                palette::kCoin)
        .GetGameObject()
        .AddComponent<CoinBalanceText>();

    // The play zone: the centre of the screen.
    ui::Button& play = menu::Button(root, "ClickZone", "TAP TO PLAY", {80.0f, -20.0f}, {760.0f, 240.0f}, {},
                                    palette::kNeonGreen, 80.0f);
    // menu::Button gives every caption the same light colour, so a dark one for the bright green
    // fill is set afterwards on its "Label" child.
    play.GetGameObject().FindChild("Label")->GetComponent<ui::Text>()->Color = palette::kOutline;
    Localised(*play.GetGameObject().FindChild("Label")->GetComponent<ui::Text>(), "menu_play");

    // The order is a contract: the index picks the fill colour, the cancel button and the window
    // opened further down. A caption added or moved here means changing those places and the count
    // of 6.
    const char* captions[] = {"STORE", "COIN PACKS", "DAILY REWARDS", "STATISTICS", "SETTINGS", "QUIT"};
    ui::Button* buttons[6] = {};
    // Rows are 108 units apart and 96 high, which leaves 12 between them. The first is at y 150
    // and the last at 150 - 5 * 108 = -390.
    for (int i = 0; i < 6; ++i)
        buttons[i] = &menu::Button(root, std::string(captions[i]), captions[i],
                                   {-660.0f, 150.0f - static_cast<float>(i) * 108.0f}, {440.0f, 96.0f}, {},
                                   i == 2 ? palette::kNeonPink : (i == 5 ? palette::kMetal : palette::kRobotBlue),
                                   40.0f);
    // The column reads as one list: its captions grow with the text size alike.
    auto& column = root.AddComponent<ui::TextFitGroup>();
    for (ui::Button* b : buttons)
        b->GetGameObject().FindChild("Label")->GetComponent<ui::Text>()->FitGroup = column;
    // Escape (the phone's back key) on the menu itself asks to quit, as QUIT does.
    buttons[5]->IsCancel = true;
    AddAccount(root);

    menu::Label(root, "Version", "", {800.0f, -500.0f}, {300.0f, 50.0f}, 28.0f, Align::MiddleRight,
                palette::kRobotShade)
        .GetGameObject()
        .AddComponent<VersionVisualizer>();

    // Anchor and pivot are at the bottom centre, so the panel's lower edge stays 60 units above
    // the bottom of the screen.
    GameObject& loading =
        menu::Node(root, "LoadingPanel", {0.5f, 0.0f}, {40.0f, 60.0f}, {900.0f, 90.0f}, {0.5f, 0.0f});
    menu::Label(loading, "Caption", "LOADING", {0.0f, 30.0f}, {900.0f, 40.0f}, 30.0f, Align::MiddleCenter,
                palette::kRobotShade);
    GameObject& barFrame = menu::Node(loading, "Bar", {0.5f, 0.5f}, {0.0f, -20.0f}, {900.0f, 36.0f});
    menu::Picture(barFrame, art::GaugeFrameSprite()).ImageType = ui::Image::Type::Sliced;
    // Pivoted at its left edge and inset by 6 units on every side of the 900 by 36 frame: 888 is
    // 900 - 2 * 6 and 24 is 36 - 2 * 6.
    GameObject& barFill =
        menu::Node(barFrame, "Fill", {0.0f, 0.5f}, {6.0f, 0.0f}, {888.0f, 24.0f}, {0.0f, 0.5f});
    auto& bar = menu::Picture(barFill, art::GaugeFillSprite(), palette::kNeonGreen);
    bar.PreserveAspect = false;
    // Progress is shown by how much of the image is filled, so the rectangle keeps its full width
    // and the inset above stays right.
    bar.ImageType = ui::Image::Type::Filled;
    bar.FillMethod = FillMethod::Horizontal;

    // The windows, above the menu.
    const menu::StoreWindows store = menu::BuildStore(root);
    // The indices follow the captions array. Each window is built after the menu's own controls
    // and so lies over them.
    Opens(*buttons[0], *store.store);
    Opens(*buttons[1], *store.coinPacks);
    Opens(*buttons[2], menu::BuildDailyRewards(root));
    Opens(*buttons[3], menu::BuildStatistics(root));
    Opens(*buttons[4], menu::BuildSettings(root));
    Opens(*buttons[5], BuildQuitQuestion(root));

    // The intro movie and the dispatch message, above everything.
    GameObject& intro = menu::FullScreen(root, "IntroMovie");
    // Opaque black that also takes taps, so nothing of the menu shows or reacts behind the movie.
    menu::Picture(intro, Sprite{}, Color(0.0f, 0.0f, 0.0f, 1.0f), true);
    GameObject& movie = menu::FullScreen(intro, "Movie");
    // The clip is passed by address, so the storyboard has to outlive the player;
    // IntroStoryboard() must go on returning a lasting object.
    auto& video = movie.AddConfigured<VideoPlayer>([](VideoPlayer& v) { v.Clip = &art::IntroStoryboard(); });
    GameObject& backdrop =
        menu::Node(intro, "MessageBackdrop", {0.5f, 0.5f}, {0.0f, 0.0f}, {1500.0f, 420.0f});
    // Alpha 0 here and in the message colour below: both are present but invisible until something
    // raises their alpha. The logic object receives them as Background and Text.
    auto& background = menu::Picture(backdrop, art::PanelSprite(), Color(1.0f, 1.0f, 1.0f, 0.0f));
    background.PreserveAspect = false;
    background.ImageType = ui::Image::Type::Sliced;
    ui::Text& message = menu::Label(intro, "Message", "", {0.0f, 0.0f}, {1400.0f, 300.0f}, 64.0f,
                                    Align::MiddleCenter, Color(0.424f, 1.0f, 0.557f, 0.0f));
    GameObject& skipObject = menu::FullScreen(intro, "TapToSkip");
    // Fully transparent, yet a raycast target: it gives the button a surface to be tapped on. Made
    // after the movie and the message, it covers the whole screen above them.
    auto& skipImage = menu::Picture(skipObject, Sprite{}, Color(0.0f, 0.0f, 0.0f, 0.0f), true);
    auto& skip = skipObject.AddComponent<ui::Button>();
    skip.TargetGraphic = Handle<ui::Graphic>(&skipImage);
    menu::Label(skipObject, "Hint", "tap to skip", {760.0f, -490.0f}, {360.0f, 50.0f}, 30.0f,
                Align::MiddleRight, palette::kRobotShade);
    // Switching this one object hides the movie, the message and the skip button together.
    intro.SetActive(false);

    // Everything the logic drives is handed over here and nothing is looked up by name, so objects
    // above can be renamed freely as far as these links go.
    scene.CreateObject("MainMenuLogic")
        .AddConfigured<MainMenuLogic>(
            [&](MainMenuLogic& m)
            {
                m.LoadingPanel = loading;
                m.LoadingBar = bar;
                m.ClickZone = play;
                m.IntroMovie = intro;
                m.VideoPlayer = video;
                m.Background = background;
                m.Text = message;
                m.TapToSkipButton = skip;
                m.GameSceneName = std::string(kGameSceneName);
            });
}
} // namespace gm
