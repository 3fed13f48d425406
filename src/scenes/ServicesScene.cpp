/*
 * Builds the services scene in one pass: the managers, then a canvas whose background holds a
 * heading, three columns and a footer. The account column wires its buttons to CloudSavePanel and
 * LoginButton. The shop column's buttons call ServicesDemo, which writes its last result under
 * them and the current state into the third column.
 */
#include "scenes/ServicesScene.h"

#include "persistence/CloudSavePanel.h"
#include "persistence/LoginButton.h"
#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/DialogKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/SoundManager.h"
#include "scenes/ServicesDemo.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace gm
{
namespace
{
// Makes an empty box placed from its parent's centre, so nested offsets add up: the cloud panel at
// (0, -20) inside the account column at (-560, 90) sits at (-560, 70) from the background's
// centre. The three columns span -880 to -240, -220 to 420 and 440 to 940 across, which leaves 20
// between neighbours; widening one means moving the others.
GameObject& Column(Scene& scene, GameObject& parent, const char* name, Vec2 offset, Vec2 size)
{
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>().Place({0.5f, 0.5f}, offset, size);
    return o;
}
} // namespace

void BuildServicesScene(Scene& scene)
{
    // ServicesDemo finds the save, analytics and advert managers through their Instance functions.
    // Without the save or advert manager, for example, ShowRewarded returns without a message.
    scene.CreateObject("SaveManager").AddComponent<SaveManager>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    scene.CreateObject("AdManager")
        .AddConfigured<AdManager>([](AdManager& ads) { ads.MinIntervalSec = kServicesSceneAdIntervalSec; });

    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<ui::Canvas>();
    GameObject& background = scene.CreateObject("Background", &canvasObject);
    background.AddComponent<ui::RectTransform>().Stretch();
    background.AddComponent<ui::Image>().Color = Color::Hex(0x120e26);

    dialog::Label(background, "Platform services: desktop sandbox", {0.0f, 470.0f}, {1800.0f, 90.0f}, 60.0f)
        .Bold = true;

    // Left: sign-in and cloud saves. The sign-in button and the panel take turns.
    GameObject& account = Column(scene, background, "Account", {-560.0f, 90.0f}, {640.0f, 640.0f});
    dialog::Label(account, "Cloud save", {0.0f, 280.0f}, {600.0f, 70.0f}, 44.0f,
                  ui::Text::Alignment::MiddleCenter, dialog::kMuted);
    GameObject& panelObject = Column(scene, account, "CloudSavePanel", {0.0f, -20.0f}, {640.0f, 520.0f});
    // These three get no click handler here; they are handed to the CloudSavePanel component
    // below.
    ui::Button& upload = dialog::Button(panelObject, "Upload", {0.0f, 160.0f}, {520.0f, 110.0f}, nullptr);
    ui::Button& download = dialog::Button(panelObject, "Download", {0.0f, 20.0f}, {520.0f, 110.0f}, nullptr);
    ui::Button& logout = dialog::Button(panelObject, "Sign out", {0.0f, -120.0f}, {520.0f, 110.0f}, nullptr);
    ui::Text& cloudStatus = dialog::Label(panelObject, "", {0.0f, -230.0f}, {620.0f, 70.0f}, 38.0f,
                                          ui::Text::Alignment::MiddleCenter, Color::Hex(0xffcf6b));
    // A child of the account column and not of the panel, so switching the panel off leaves it
    // visible. Its height of 140 equals Upload's 160 inside a panel set at -20, so the two share
    // one spot and must not show together.
    ui::Button& signIn =
        dialog::Button(account, "Sign in", {0.0f, 140.0f}, {520.0f, 110.0f}, nullptr, dialog::kAccent);
    GameObject& loginObject = signIn.GetGameObject();
    // Switched off before its component is added, so the scene opens with the sign-in button and
    // the panel is configured while inactive.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddConfigured<CloudSavePanel>(
        [&](CloudSavePanel& p)
        {
            p.UploadButton = &upload;
            p.DownloadButton = &download;
            p.LogoutButton = &logout;
            p.LoginButton = &loginObject;
            p.StatusText = &cloudStatus;
        });
    // The two components refer to each other's objects. The panel is made first because this
    // callback needs it, while the panel needed only the button's object, which already existed.
    loginObject.AddConfigured<LoginButton>([&](LoginButton& b)
                                           { b.CloudSavePanel = &panel.GetGameObject(); });

    // Middle: adverts and a purchase.
    GameObject& shop = Column(scene, background, "AdvertsAndStore", {100.0f, 90.0f}, {640.0f, 640.0f});
    dialog::Label(shop, "Adverts and store", {0.0f, 280.0f}, {600.0f, 70.0f}, 44.0f,
                  ui::Text::Alignment::MiddleCenter, dialog::kMuted);
    GameObject& demoObject = scene.CreateObject("ServicesDemo", &background);
    // The component's two labels are made further down, so both handles are empty until then;
    // ServicesDemo tests each one before writing to it.
    auto& demo = demoObject.AddComponent<ServicesDemo>();
    // The buttons' callbacks copy this handle instead of holding a reference, so a click after the
    // component is gone does nothing.
    Handle<ServicesDemo> d(demo);
    dialog::Button(shop, "Show a rewarded advert", {0.0f, 160.0f}, {600.0f, 110.0f},
                   [d]
                   {
                       if (d)
                           d->ShowRewarded();
                   });
    dialog::Button(shop, "Show an interstitial", {0.0f, 20.0f}, {600.0f, 110.0f},
                   [d]
                   {
                       if (d)
                           d->ShowInterstitial();
                   });
    // The amount is fixed text, while BuyCoins sells the first entry of StoreCatalogue::CoinPacks.
    // A change to that entry needs the same change here.
    dialog::Button(shop, "Buy 1000 coins", {0.0f, -120.0f}, {600.0f, 110.0f},
                   [d]
                   {
                       if (d)
                           d->BuyCoins();
                   });
    demo.LastResult = &dialog::Label(shop, "", {0.0f, -240.0f}, {640.0f, 90.0f}, 34.0f,
                                     ui::Text::Alignment::MiddleCenter, Color::Hex(0xffcf6b));

    // Right: what the services hold now.
    GameObject& status = Column(scene, background, "Status", {690.0f, 90.0f}, {500.0f, 640.0f});
    dialog::Label(status, "State", {0.0f, 280.0f}, {480.0f, 70.0f}, 44.0f, ui::Text::Alignment::MiddleCenter,
                  dialog::kMuted);
    // Starts empty and is filled by ServicesDemo::Refresh. The text has several lines, hence the
    // tall box and the upper-left alignment.
    ui::Text& info =
        dialog::Label(status, "", {0.0f, -20.0f}, {500.0f, 520.0f}, 30.0f, ui::Text::Alignment::UpperLeft);
    demo.Info = &info;

    dialog::Label(background,
                  "Switches: --ads=ok|not-ready|fail|off. Files: the data folder's cloud/, analytics.jsonl, "
                  "purchases.pending.json.",
                  {0.0f, -420.0f}, {1800.0f, 80.0f}, 30.0f, ui::Text::Alignment::MiddleCenter,
                  dialog::kMuted);
}
} // namespace gm
