/*
 * Builds the boost, revive and game over windows, the block of statistics, and the templates for
 * option cards, notices and result lines. Each window starts with Layer, which makes a
 * switched-off backdrop with a panel on it; the widgets go on the panel, and the controller
 * component goes on the layer last, when everything it is handed exists. The layout is fixed here
 * by numbers. AddRunEndLayers gathers the three windows for the caller, while the statistics block
 * is added separately and stays switched on.
 */
#include "scenes/RunEndScreens.h"

#include "economy/BoostItem.h"
#include "economy/BoostPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "run/DamageSource.h"
#include "run/LevelManager.h"
#include "runend/InGameResultPanel.h"
#include "runend/ResultBox.h"
#include "runend/ReviveScreen.h"
#include "runend/StatsScreen.h"
#include "scenes/HudKit.h"
#include "scenes/RowLayout.h"
#include "scenes/StoreCatalogue.h"
#include "scenes/art/Palette.h"
#include "scenes/art/UiArt.h"

#include <fmt/format.h>
#include <functional>
#include <string_view>

namespace gm
{
// The builders' own helpers, under a name of their own: the unity build puts this file beside
// other builders with helpers of the same names.
namespace runend_ui
{
namespace palette = art::palette;
using hudkit::FullScreen;
using hudkit::Label;
using hudkit::Node;
using hudkit::Picture;
using Align = ui::Text::Alignment;

constexpr Vec2 kCentre{0.5f, 0.5f};
// Shared by cards and notices, so a notice takes the same place in a row. Four with RowLayout's
// default spacing need 4 * 300 + 3 * 32 = 1296, which fits the 1440 wide holders; five would need
// 1628.
constexpr Vec2 kOptionSize{300.0f, 400.0f};

ui::Image& Panel(GameObject& o, Color color)
{
    ui::Image& image = Picture(o, art::PanelSprite(), color);
    image.ImageType = ui::Image::Type::Sliced;
    return image;
}

// The picture is made before the Button, which needs it as its TargetGraphic. An empty onClick is
// allowed and adds no listener, since calling an empty std::function throws. The Cancel and EndRun
// buttons use that and are handed to their controller instead.
ui::Button& AddButton(GameObject& parent, const char* name, std::string_view caption, Vec2 anchor,
                      Vec2 position, Vec2 size, std::function<void()> onClick,
                      Color color = palette::kRobotBlue)
{
    GameObject& o = Node(parent, name, anchor, position, size);
    auto& image = Picture(o, art::ButtonSprite(), color, true);
    image.ImageType = ui::Image::Type::Sliced;
    auto& button = o.AddComponent<ui::Button>();
    button.TargetGraphic = Handle<ui::Graphic>(&image);
    if (onClick)
        button.OnClick.AddListener(std::move(onClick));
    Label(menu::CaptionBox(o), caption, 44.0f, Align::MiddleCenter);
    return button;
}

// A switched-off full-screen layer: a dim backdrop that takes every tap, and a panel.
GameObject& Layer(GameObject& canvas, const char* name, Vec2 panelSize, GameObject*& panel)
{
    // The panel parameter receives the inner node for the widgets, while the returned layer is the
    // object that carries the controller. It is set on every call, so callers can pass a null
    // pointer and use it straight after. The layer is already off when they add to it.
    GameObject& layer = FullScreen(canvas, name);
    Picture(layer, Sprite{}, Color(0.0f, 0.0f, 0.0f, 0.6f), true);
    panel = &Node(layer, "Panel", kCentre, {0.0f, 0.0f}, panelSize);
    Panel(*panel, palette::kMetalDark);
    layer.SetActive(false);
    return layer;
}

// y counts from the panel's top edge and is negative inside it: -80 with the height of 100 puts
// the title 30 to 130 below the edge.
ui::Text& Heading(GameObject& panel, std::string_view text, float y)
{
    GameObject& heading = Node(panel, "Title", {0.5f, 1.0f}, {0.0f, y}, {1200.0f, 100.0f});
    return Label(heading, text, 72.0f, Align::MiddleCenter, palette::kHazard);
}

// The countdown: a radial fill with the seconds in its middle.
struct CountdownWidgets
{
    ui::Image* fill;
    ui::Text* text;
};
CountdownWidgets AddCountdown(GameObject& parent, Vec2 anchor, Vec2 position)
{
    GameObject& dial = Node(parent, "CountDown", anchor, position, {170.0f, 170.0f});
    // The same clock is drawn twice: the muted one stays whole, and the coloured one over it is
    // the radial fill.
    Picture(dial, art::IconSprite(art::UiIcon::Clock), palette::kMetal);
    GameObject& fillObject = FullScreen(dial, "Fill");
    ui::Image& fill = Picture(fillObject, art::IconSprite(art::UiIcon::Clock), palette::kHazard);
    fill.ImageType = ui::Image::Type::Filled;
    fill.FillMethod = FillMethod::Radial360;
    // The seconds stay inside the ring at every text size.
    GameObject& textObject = Node(dial, "Seconds", kCentre, {0.0f, 0.0f}, {116.0f, 100.0f});
    ui::Text& text = Label(textObject, "", 52.0f, Align::MiddleCenter, palette::kRobotArmour);
    return {&fill, &text};
}

// Fills one card of the boost and revive rows. The root needs its own RectTransform for its size
// and because RowLayout skips children without one. The card's picture is the button's target, and
// no click action is attached here. BoostItem comes last, when all the parts it refers to exist.
void BuildOption(GameObject& root)
{
    root.AddComponent<ui::RectTransform>().Place(kCentre, {0.0f, 0.0f}, kOptionSize);
    ui::Image& card = Picture(root, art::PanelSprite(), palette::kMetal, true);
    card.ImageType = ui::Image::Type::Sliced;
    auto& button = root.AddComponent<ui::Button>();
    button.TargetGraphic = Handle<ui::Graphic>(&card);

    GameObject& iconObject = Node(root, "Icon", {0.5f, 1.0f}, {0.0f, -110.0f}, {130.0f, 130.0f});
    ui::Image& icon = Picture(iconObject, Sprite{});
    icon.PreserveAspect = true;
    GameObject& nameObject = Node(root, "Name", {0.5f, 0.5f}, {0.0f, -30.0f}, {280.0f, 90.0f});
    ui::Text& name = Label(nameObject, "", 34.0f, Align::MiddleCenter);
    name.WrapWords = true;

    // The price tag, the inventory count and the coin gun label share one anchor, position and
    // size at the card's foot, so only one can be read at a time. Of the three only the coin gun
    // label starts switched off.
    GameObject& priceTag = Node(root, "PriceTag", {0.5f, 0.0f}, {0.0f, 60.0f}, {260.0f, 70.0f});
    GameObject& coin = Node(priceTag, "Coin", {0.0f, 0.5f}, {40.0f, 0.0f}, {56.0f, 56.0f});
    Picture(coin, art::IconSprite(art::UiIcon::Coin));
    // In the 260 wide tag the coin covers 12 to 68 and this box 70 to 250, so a long price does
    // not run over the coin.
    GameObject& priceObject = Node(priceTag, "Price", {0.5f, 0.5f}, {30.0f, 0.0f}, {180.0f, 70.0f});
    ui::Text& price = Label(priceObject, "", 44.0f, Align::MiddleCenter, palette::kCoin);

    GameObject& countArea = Node(root, "InventoryCount", {0.5f, 0.0f}, {0.0f, 60.0f}, {260.0f, 70.0f});
    ui::Text& inventory = Label(countArea, "", 44.0f, Align::MiddleCenter, palette::kNeonGreen);

    GameObject& adIcon = Node(root, "AdIcon", {1.0f, 1.0f}, {-40.0f, -40.0f}, {64.0f, 64.0f});
    Picture(adIcon, art::IconSprite(art::UiIcon::Play), palette::kNeonPink);

    // The tier badge sits in the card's corner, clear of the icon.
    GameObject& secondary = Node(root, "SecondaryImage", {0.0f, 1.0f}, {50.0f, -44.0f}, {84.0f, 64.0f});
    Panel(secondary, palette::kHazard);
    GameObject& tier = FullScreen(secondary, "Tier");
    Label(tier, "T3", 38.0f, Align::MiddleCenter, palette::kOutline).ShadowOffset = {0.0f, 0.0f};
    secondary.SetActive(false);

    GameObject& gunWrapper = Node(root, "CoinGunLabelWrapper", {0.5f, 0.0f}, {0.0f, 60.0f}, {260.0f, 70.0f});
    GameObject& gunCoin = Node(gunWrapper, "Coin", {0.0f, 0.5f}, {40.0f, 0.0f}, {56.0f, 56.0f});
    Picture(gunCoin, art::IconSprite(art::UiIcon::Coin));
    GameObject& gunLabelObject = Node(gunWrapper, "Label", {0.5f, 0.5f}, {30.0f, 0.0f}, {180.0f, 70.0f});
    ui::Text& gunLabel = Label(gunLabelObject, "", 40.0f, Align::MiddleCenter, palette::kCoin);
    gunWrapper.SetActive(false);

    root.AddConfigured<BoostItem>(
        [&](BoostItem& item)
        {
            item.Icon = icon;
            item.Price = price;
            item.Inventory = inventory;
            item.PriceTag = priceTag;
            item.InventoryCount = countArea;
            item.AdIcon = adIcon;
            item.Name = name;
            item.SecondaryImage = secondary;
            item.CoinGunLabelWrapper = gunWrapper;
            item.CoinGunLabel = gunLabel;
        });
}

// An option's place holding one line of why it is missing.
void BuildNotice(GameObject& root)
{
    root.AddComponent<ui::RectTransform>().Place(kCentre, {0.0f, 0.0f}, kOptionSize);
    Panel(root, palette::kMetalDark);
    GameObject& textObject = Node(root, "Text", kCentre, {0.0f, 0.0f}, {260.0f, 300.0f});
    Label(textObject, "", 34.0f, Align::MiddleCenter, palette::kHazard).WrapWords = true;
}

// The icon of each kind of killer, in the colours the enemies wear.
struct KillerIcon
{
    DamageSource::Type type;
    art::UiIcon icon;
    Color color;
};
// A killer type missing from this table gets no icon in the result lines. Most entries share the
// skull and differ by colour; the virus is tinted white, which leaves its own colours as they are.
constexpr KillerIcon kKillerIcons[] = {
    {DamageSource::Type::GreenZombie, art::UiIcon::Skull, palette::kGreenZombie},
    {DamageSource::Type::BlueZombie, art::UiIcon::Skull, palette::kBlueZombie},
    {DamageSource::Type::SecurityDrone, art::UiIcon::Skull, palette::kMetalLight},
    {DamageSource::Type::MiniBoss, art::UiIcon::Skull, palette::kDanger},
    {DamageSource::Type::Rocket, art::UiIcon::Skull, palette::kFlameOuter},
    {DamageSource::Type::SecurityLaser, art::UiIcon::Skull, palette::kNeonPink},
    {DamageSource::Type::Infection, art::UiIcon::Virus, Color::White()},
    {DamageSource::Type::Barricade, art::UiIcon::Skull, palette::kKerb},
};

void BuildResultLine(GameObject& root)
{
    // The list stretches each line over its width.
    root.AddComponent<ui::RectTransform>().Place({0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 70.0f});
    Panel(root, palette::kMetal);
    std::vector<ResultBox::IconPair> pairs;
    for (const KillerIcon& k : kKillerIcons)
    {
        // The icons are all made at one spot, 23 to 77 from the left edge, and left switched on;
        // the pairs tie each to its type for ResultBox. The text starts at 100, clear of them.
        GameObject& icon = Node(root, "Icon", {0.0f, 0.5f}, {50.0f, 0.0f}, {54.0f, 54.0f});
        Picture(icon, art::IconSprite(k.icon), k.color);
        pairs.push_back({k.type, icon.GetHandle()});
    }
    GameObject& textObject = Node(root, "Text", {0.0f, 0.5f}, {100.0f, 0.0f}, {780.0f, 70.0f}, {0.0f, 0.5f});
    ui::Text& text = Label(textObject, "", 40.0f, Align::MiddleLeft);
    root.AddConfigured<ResultBox>(
        [&](ResultBox& box)
        {
            box.Text = text;
            box.DamageSourceIconPair = std::move(pairs);
        });
}

// Measured from the bottom of the 760 high panel, the dial takes 35 to 205, the cards 220 to 620
// and the title 630 to 730, so none can grow much without moving another.
GameObject& AddBoostPanel(GameObject& canvas)
{
    GameObject* panel = nullptr;
    GameObject& layer = Layer(canvas, "BoostPanel", {1560.0f, 760.0f}, panel);
    Heading(*panel, "BOOST YOUR RUN", -80.0f);
    GameObject& holder = Node(*panel, "Items", kCentre, {0.0f, 40.0f}, {1440.0f, 400.0f});
    // RowLayout places the active cards each frame, so their number need not be known here.
    holder.AddComponent<RowLayout>();
    const CountdownWidgets countdown = AddCountdown(*panel, {0.5f, 0.0f}, {-160.0f, 120.0f});
    ui::Button& cancel =
        AddButton(*panel, "Cancel", "SKIP", {0.5f, 0.0f}, {170.0f, 120.0f}, {300.0f, 100.0f}, {});
    layer.AddConfigured<BoostPanel>(
        [&](BoostPanel& p)
        {
            p.ItemTemplate = &BoostOptionTemplate();
            p.NoticeTemplate = &OptionNoticeTemplate();
            p.ItemHolder = holder;
            p.CountDownText = *countdown.text;
            p.CountDownBg = *countdown.fill;
            p.CancelButton = cancel;
            p.StartBoost = StoreCatalogue::StartBoost();
        });
    return layer;
}

// Laid out like the boost panel, with two tinted backgrounds, a second button and a death message
// added. The backgrounds are made first so that the title and cards come over them. Both start
// switched on, and ReviveScreen is handed them.
GameObject& AddReviveScreen(GameObject& canvas)
{
    GameObject* panel = nullptr;
    GameObject& layer = Layer(canvas, "ReviveScreen", {1560.0f, 900.0f}, panel);
    GameObject& infectionBg = FullScreen(*panel, "InfectionBg");
    Panel(infectionBg, palette::kVomit.WithAlpha(0.25f));
    GameObject& healthBg = FullScreen(*panel, "HealthBg");
    Panel(healthBg, palette::kDanger.WithAlpha(0.25f));
    Heading(*panel, "ROBOT DOWN", -80.0f);

    GameObject& holder = Node(*panel, "Items", kCentre, {0.0f, 60.0f}, {1440.0f, 400.0f});
    holder.AddComponent<RowLayout>();
    const CountdownWidgets countdown = AddCountdown(*panel, {0.5f, 0.0f}, {-160.0f, 130.0f});
    ui::Button& cancel =
        AddButton(*panel, "Cancel", "SKIP", {0.5f, 0.0f}, {170.0f, 130.0f}, {300.0f, 100.0f}, {});
    // Takes exactly the place of Cancel. Both buttons go to ReviveScreen, as CancelButton and
    // CancelButton2, so moving one means moving the other.
    ui::Button& end = AddButton(*panel, "EndRun", "END RUN", {0.5f, 0.0f}, {170.0f, 130.0f}, {300.0f, 100.0f},
                                {}, palette::kDanger);

    // The death message covers the options once the countdown has run out.
    GameObject& deathBgObject = Node(*panel, "DeathTextBg", kCentre, {0.0f, 60.0f}, {1300.0f, 300.0f});
    ui::Image& deathBg = Panel(deathBgObject, palette::kOutline);
    // The message takes the taps itself, so none reaches the options under it.
    deathBg.RaycastTarget = true;
    GameObject& innerObject =
        Node(deathBgObject, "DeathInnerBg", {0.0f, 0.5f}, {150.0f, 0.0f}, {200.0f, 200.0f});
    ui::Image& inner = Picture(innerObject, art::IconSprite(art::UiIcon::Skull));
    inner.PreserveAspect = true;
    // In the 1300 wide box the icon covers 50 to 250 and the text 290 to 1250. The left pivot
    // makes 290 the text's edge and not its middle.
    GameObject& textObject =
        Node(deathBgObject, "DeathText", {0.0f, 0.5f}, {290.0f, 0.0f}, {960.0f, 240.0f}, {0.0f, 0.5f});
    ui::Text& deathText = Label(textObject, "", 60.0f, Align::MiddleLeft, palette::kDanger);
    deathText.WrapWords = true;
    deathBgObject.SetActive(false);

    layer.AddConfigured<ReviveScreen>(
        [&](ReviveScreen& s)
        {
            s.InfectionBg = infectionBg;
            s.HealthBg = healthBg;
            s.ItemTemplate = &BoostOptionTemplate();
            s.NoticeTemplate = &OptionNoticeTemplate();
            s.ItemHolder = holder;
            s.DeathText = deathText;
            s.DeathTextBg = deathBg;
            s.DeathInnerBg = inner;
            s.CountDownText = *countdown.text;
            s.CountDownBg = *countdown.fill;
            s.CancelButton = cancel;
            s.CancelButton2 = end;
            s.InfectionSprite = art::IconSprite(art::UiIcon::Virus);
            s.DamageSprite = art::IconSprite(art::UiIcon::Skull);
        });
    return layer;
}

// Down from the top of the 1000 high panel: title 20 to 120, name 122 to 178, result 178 to 338,
// tabs 340 to 424, list 440 to 820, buttons 855 to 965. The unlock cover must be built after the
// widgets it hides, and InGameResultPanel after everything it refers to.
GameObject& AddGameOverScreen(GameObject& canvas, RunEndLayers& out)
{
    GameObject* panel = nullptr;
    GameObject& layer = Layer(canvas, "GameOverScreen", {1200.0f, 1000.0f}, panel);
    Heading(*panel, "RUN OVER", -70.0f);
    GameObject& nameObject = Node(*panel, "PlayerName", {0.5f, 1.0f}, {0.0f, -150.0f}, {1000.0f, 56.0f});
    ui::Text& name = Label(nameObject, "", 40.0f, Align::MiddleCenter, palette::kRobotShade);
    GameObject& titleObject = Node(*panel, "Result", {0.5f, 1.0f}, {0.0f, -258.0f}, {1000.0f, 160.0f});
    ui::Text& title = Label(titleObject, "", 44.0f, Align::MiddleCenter);
    // In the panel's top right corner, clear of the heading; shown by the panel.
    GameObject& newBest = Node(*panel, "NewBest", {1.0f, 1.0f}, {-170.0f, -70.0f}, {300.0f, 90.0f});
    Label(newBest, "NEW BEST", 52.0f, Align::MiddleCenter, palette::kNeonGreen);
    newBest.SetActive(false);

    GameObject& listObject = Node(*panel, "List", {0.5f, 0.5f}, {0.0f, -130.0f}, {960.0f, 380.0f});
    auto& list = listObject.AddComponent<ui::ScrollList>();
    GameObject& content = FullScreen(listObject, "Content");
    // The same object is later given to the panel as its Scroller, so the list and the panel work
    // on one container.
    list.Content = content.GetComponent<ui::RectTransform>();

    const Vec2 tabSize{300.0f, 84.0f};
    // The tabs and buttons find the panel when tapped: it is added last, once the layer is whole.
    auto view = [handle = layer.GetHandle()](void (InGameResultPanel::*show)())
    {
        // The handle is captured by value, and the component is looked up at each tap. If the
        // layer is gone or has no panel yet, the tap does nothing. The method to call is passed
        // in, so one lambda serves all three tabs.
        return [handle, show]
        {
            if (GameObject* o = handle.Get())
                if (auto* p = o->GetComponent<InGameResultPanel>())
                    (p->*show)();
        };
    };
    // The order matters: the images are copied to p.Tabs by index, so 0 is this run, 1 the top ten
    // and 2 the killers. p.Tabs must not be longer than this array.
    ui::Button* tabs[] = {
        &AddButton(*panel, "RunTab", "THIS RUN", {0.5f, 1.0f}, {-320.0f, -382.0f}, tabSize,
                   view(&InGameResultPanel::ShowSessionResults), palette::kMetal),
        &AddButton(*panel, "TopTenTab", "TOP TEN", {0.5f, 1.0f}, {0.0f, -382.0f}, tabSize,
                   view(&InGameResultPanel::ShowTopTen), palette::kMetal),
        &AddButton(*panel, "KilledByTab", "KILLED BY", {0.5f, 1.0f}, {320.0f, -382.0f}, tabSize,
                   view(&InGameResultPanel::ShowDeathStats), palette::kMetal),
    };
    AddButton(*panel, "Retry", "RETRY", {0.5f, 0.0f}, {-200.0f, 90.0f}, {340.0f, 110.0f},
              []
              {
                  // The level is looked up at the tap and not captured, so the button keeps no
                  // pointer to it. With none registered nothing happens.
                  if (LevelManager* level = LevelManager::Registered())
                      level->GameOverAction();
              });
    AddButton(*panel, "Home", "HOME", {0.5f, 0.0f}, {200.0f, 90.0f}, {340.0f, 110.0f},
              []
              {
                  if (LevelManager* level = LevelManager::Registered())
                      level->GotoLevel("MainMenu");
              });

    // The unlock announcement covers the whole panel until it is dismissed.
    GameObject& unlock = FullScreen(*panel, "CoinGunUnlocked");
    // Taking the taps keeps the tabs and buttons underneath from being pressed while the cover is
    // up.
    Panel(unlock, palette::kMetalDark).RaycastTarget = true;
    GameObject& unlockText = Node(unlock, "Text", kCentre, {0.0f, 120.0f}, {1000.0f, 240.0f});
    Label(unlockText, fmt::format("COIN GUN UNLOCKED!\n{}", StoreCatalogue::kCoinGunWhereToPick), 52.0f,
          Align::MiddleCenter, palette::kCoin)
        .WrapWords = true;
    AddButton(unlock, "Ok", "OK", kCentre, {0.0f, -160.0f}, {300.0f, 100.0f},
              [handle = unlock.GetHandle()]
              {
                  if (GameObject* o = handle.Get())
                      o->SetActive(false);
              });
    unlock.SetActive(false);

    auto& result = layer.AddConfigured<InGameResultPanel>(
        [&](InGameResultPanel& p)
        {
            p.Title = title;
            p.Scroller = content;
            p.TileTemplate = &ResultLineTemplate();
            p.CoinGunUnlockScreen = unlock;
            p.NewBest = newBest;
            // AddButton puts the picture on the button's own object, which is why the lookup finds
            // it there.
            for (std::size_t i = 0; i < p.Tabs.size(); ++i)
                p.Tabs[i] = tabs[i]->GetGameObject().GetComponent<ui::Image>();
            p.TabColor = palette::kMetal;
            p.SelectedTabColor = palette::kRobotBlue;
        });
    // AddRunEndLayers ignores the returned layer and reads it from here, along with the panel and
    // the name text, which it could not get otherwise.
    out.gameOverScreen = &layer;
    out.resultPanel = &result;
    out.playerNameResults = &name;
    return layer;
}
// Two columns 600 wide with 60 between them, totals on the left and bests on the right. The texts
// start empty and go to StatsScreen as two lists, where the same index in both means the same row,
// counted from the top.
GameObject& StatsBlock(GameObject& parent, float y)
{
    GameObject& block = Node(parent, "KillStatistics", kCentre, {0.0f, y}, {1300.0f, 420.0f});
    GameObject& totalsHead = Node(block, "TotalsHeading", {0.5f, 1.0f}, {-330.0f, -30.0f}, {600.0f, 60.0f});
    Label(totalsHead, "ALL RUNS", 40.0f, Align::MiddleCenter, palette::kNeonGreen);
    GameObject& bestsHead = Node(block, "BestsHeading", {0.5f, 1.0f}, {330.0f, -30.0f}, {600.0f, 60.0f});
    Label(bestsHead, "BEST RUN", 40.0f, Align::MiddleCenter, palette::kNeonGreen);
    std::vector<Handle<ui::Text>> totals, bests;
    // The eight rows read as one table: they grow with the text size alike.
    auto& rows = block.AddComponent<ui::TextFitGroup>();
    for (int i = 0; i < 4; ++i)
    {
        // Rows 66 high and 80 apart: -110, -190, -270 and -350. The last ends at -383, inside the
        // block's height of 420.
        const float rowY = -110.0f - 80.0f * static_cast<float>(i);
        GameObject& total = Node(block, "Total", {0.5f, 1.0f}, {-330.0f, rowY}, {600.0f, 66.0f});
        totals.emplace_back(&Label(total, "", 38.0f, Align::MiddleCenter));
        GameObject& best = Node(block, "Best", {0.5f, 1.0f}, {330.0f, rowY}, {600.0f, 66.0f});
        bests.emplace_back(&Label(best, "", 38.0f, Align::MiddleCenter));
        totals.back()->FitGroup = rows;
        bests.back()->FitGroup = rows;
    }
    block.AddConfigured<StatsScreen>(
        [&](StatsScreen& s)
        {
            s.Totals = std::move(totals);
            s.Bests = std::move(bests);
        });
    return block;
}

} // namespace runend_ui

// One template serves both the boost panel and the revive screen. They keep its address, so it has
// to be static.
const Template& BoostOptionTemplate()
{
    static const Template option{"BoostOption", runend_ui::BuildOption};
    return option;
}

const Template& OptionNoticeTemplate()
{
    static const Template notice{"OptionNotice", runend_ui::BuildNotice};
    return notice;
}

// The game over screen gives this to its result panel as the TileTemplate for the list.
const Template& ResultLineTemplate()
{
    static const Template line{"ResultLine", runend_ui::BuildResultLine};
    return line;
}

// All three layers come back switched off. AddGameOverScreen fills its fields itself, since it has
// more to give back than the layer.
RunEndLayers AddRunEndLayers(GameObject& canvas)
{
    RunEndLayers layers;
    layers.boostPanel = &runend_ui::AddBoostPanel(canvas);
    layers.reviveScreen = &runend_ui::AddReviveScreen(canvas);
    runend_ui::AddGameOverScreen(canvas, layers);
    return layers;
}

// y is the offset of the block's middle from the parent's middle.
GameObject& AddStatsScreen(GameObject& parent, float y)
{
    return runend_ui::StatsBlock(parent, y);
}
} // namespace gm
