// The store, the coin packs and their popups.
#include "economy/CoinBalanceText.h"
#include "economy/IAPManager.h"
#include "economy/NotEnoughCoinPopup.h"
#include "economy/Popup.h"
#include "economy/StoreItemCoin.h"
#include "economy/StoreItemLister.h"
#include "economy/StoreItemListerCoin.h"
#include "economy/StoreItemPurchaseConfirmationPopup.h"
#include "economy/StoreItemVisualizer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "presentation/ToggleUIWindow.h"
#include "scenes/MenuKit.h"
#include "scenes/MenuScreens.h"
#include "scenes/StoreCatalogue.h"
#include "scenes/art/Palette.h"
#include "scenes/art/StoreArt.h"
#include "scenes/art/UiArt.h"

namespace gm::menu
{
namespace
{
namespace palette = art::palette;
using Align = ui::Text::Alignment;
// Shared by the store entries, the coin pack entries and the item in the confirmation popup. The
// vertical offsets in BuildEntry are fixed numbers that fit this height, from -85 to 85 around the
// centre, so changing it means moving them too.
constexpr float kEntryHeight = 170.0f;

// The button sits in `panel`, but its ToggleUIWindow hides `window`, the root that holds the
// panel, so the whole window goes and not just its panel. The caption lets popups reuse it as "OK"
// or "GREAT".
void StoreCloseButton(GameObject& window, GameObject& panel, Vec2 position, std::string_view caption = "CLOSE")
{
    ui::Button& close = Button(panel, "Close", caption, position, {300.0f, 96.0f}, {}, palette::kMetal);
    close.IsCancel = true;
    close.GetGameObject().AddConfigured<ToggleUIWindow>(
        [&](ToggleUIWindow& t)
        {
            t.Window = window;
            t.Hide = true;
        });
}

// One store entry, laid out across `width`: decoration, icon, texts, then the owned count and
// price, or the lock.
StoreItemVisualizer& BuildEntry(GameObject& root, float width)
{
    auto& frame = Picture(root, art::PanelSprite(), Color::White(), true);
    frame.PreserveAspect = false;
    frame.ImageType = ui::Image::Type::Sliced;
    // Positions are measured from the entry's centre, so the left edge is at minus half the width.
    // At 880 wide it is -440, which puts the icon at -345 and the start of the texts at -250.
    const float left = -width * 0.5f;
    auto& view = root.AddComponent<StoreItemVisualizer>();
    view.Shine3 = PictureNode(root, "Shine3", art::StoreSprite(art::StoreIcon::Shine), {left + 95.0f, 0.0f},
                              {170.0f, 170.0f});
    view.Shine1 = PictureNode(root, "Shine1", art::StoreSprite(art::StoreIcon::Shine), {left + 40.0f, 50.0f},
                              {50.0f, 50.0f});
    view.Shine2 = PictureNode(root, "Shine2", art::StoreSprite(art::StoreIcon::Shine),
                              {left + 150.0f, -52.0f}, {40.0f, 40.0f});
    view.Turbo2 = PictureNode(root, "Turbo2", art::StoreSprite(art::StoreIcon::Shine), {left + 95.0f, 0.0f},
                              {180.0f, 120.0f});
    view.Turbo1 = PictureNode(root, "Turbo1", art::StoreSprite(art::StoreIcon::Turbo), {left + 40.0f, 40.0f},
                              {56.0f, 56.0f});
    // Icon, name, description and price start empty, since the builder is told a width and not
    // which item it shows. The StoreItemVisualizer holds the nodes to be filled.
    view.Icon = PictureNode(root, "Icon", Sprite{}, {left + 95.0f, 0.0f}, {120.0f, 120.0f});
    const float textLeft = left + 190.0f;
    // Takes off 190 for the icon side and 240 for the owned/price column. That leaves 450 of an
    // 880 entry but only 270 of a 700 one, so much narrower entries would have no room for text.
    const float textWidth = width - 190.0f - 240.0f;
    view.Name = Label(root, "Name", "", {textLeft + textWidth * 0.5f, 48.0f}, {textWidth, 56.0f}, 42.0f,
                      Align::MiddleLeft);
    // The name box is 56 high for a 42 size font, room for a single line; a wrapped second line
    // would run into the description.
    view.Name->WrapWords = false;
    // Three lines of description under the name.
    ui::Text& description = Label(root, "Description", "", {textLeft + textWidth * 0.5f, -32.0f},
                                  {textWidth, 96.0f}, 26.0f, Align::UpperLeft, palette::kRobotShade);
    description.Bold = false;
    view.Description = description;

    // The centre of the right column. Count and price sit above each other in it, from 6 to 66 and
    // from -64 to -4, while the lock covers the same area, so the two groups must not show
    // together.
    const float right = width * 0.5f - 120.0f;
    GameObject& inventory = Node(root, "InventoryWrapper", {0.5f, 0.5f}, {right, 36.0f}, {230.0f, 60.0f});
    Label(inventory, "Caption", "OWNED", {-40.0f, 0.0f}, {150.0f, 50.0f}, 30.0f, Align::MiddleRight,
          palette::kRobotShade);
    view.Inventory = Label(inventory, "Count", "0", {90.0f, 0.0f}, {80.0f, 50.0f}, 40.0f, Align::MiddleLeft);
    GameObject& price = Node(root, "PriceWrapper", {0.5f, 0.5f}, {right, -34.0f}, {230.0f, 60.0f});
    PictureNode(price, "Coin", art::IconSprite(art::UiIcon::Coin), {-80.0f, 0.0f}, {52.0f, 52.0f});
    view.Price =
        Label(price, "Price", "", {30.0f, 0.0f}, {160.0f, 56.0f}, 42.0f, Align::MiddleLeft, palette::kCoin);
    GameObject& lock = Node(root, "LockWrapper", {0.5f, 0.5f}, {right, 0.0f}, {230.0f, 150.0f});
    view.LockImage = PictureNode(lock, "Lock", art::StoreSprite(art::StoreIcon::LockClosed), {0.0f, 28.0f},
                                 {90.0f, 90.0f});
    view.LockStatus = Label(lock, "Status", "LOCKED", {0.0f, -50.0f}, {230.0f, 46.0f}, 34.0f,
                            Align::MiddleCenter, palette::kHazard);
    view.UnlockedSprite = art::StoreSprite(art::StoreIcon::LockOpen);
    view.InventoryWrapper = inventory;
    view.PriceWrapper = price;
    view.LockWrapper = lock;
    // A fresh entry shows its count and price; the lock stays hidden until something activates its
    // wrapper.
    lock.SetActive(false);
    return view;
}

// Keeps one template per width and builds it on first request. The listers store the address of
// what is returned, so templates are held by unique_ptr: when the vector grows, the pointers move
// but the templates stay where they are.
const Template& EntryTemplate(float width)
{
    static std::vector<std::unique_ptr<Template>> templates;
    // The width, cut to a whole number, is the key: 880 gives "StoreEntry880" and 700 gives
    // "StoreEntry700". Widths that differ only in their fraction would share a template.
    for (const auto& t : templates)
        if (t->name == "StoreEntry" + std::to_string(static_cast<int>(width)))
            return *t;
    auto t = std::make_unique<Template>();
    t->name = "StoreEntry" + std::to_string(static_cast<int>(width));
    // Captures the width by value, because the function is kept in the template and runs long
    // after this call has returned.
    t->build = [width](GameObject& root)
    {
        // A list stretches its items across its width.
        root.AddComponent<ui::RectTransform>().Place({0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, kEntryHeight});
        // Stretching the root does not move the children, which are placed from `width`. It must
        // therefore match the width of the list that uses the template, as 880 and 700 do in
        // BuildStore.
        BuildEntry(root, width);
        root.AddComponent<ui::Button>();
    };
    templates.push_back(std::move(t));
    return *templates.back();
}

// Fills one coin pack, both for the scrolled list and for the fixed places in the popup for too
// few coins. The caller adds the frame and the button, so the two uses share only the contents.
void BuildPackView(GameObject& root, Vec2 size)
{
    auto& view = root.AddComponent<StoreItemCoin>();
    // The small, medium and large pictures are stacked on the same spot, and the view gets their
    // objects, not their images, so each can be switched as a whole.
    view.VisualSmall = PictureNode(root, "Small", art::StoreSprite(art::StoreIcon::CoinsSmall),
                                   {-size.x * 0.5f + 90.0f, 0.0f}, {130.0f, 130.0f})
                           .GetGameObject();
    view.VisualMedium = PictureNode(root, "Medium", art::StoreSprite(art::StoreIcon::CoinsMedium),
                                    {-size.x * 0.5f + 90.0f, 0.0f}, {130.0f, 130.0f})
                            .GetGameObject();
    view.VisualLarge = PictureNode(root, "Large", art::StoreSprite(art::StoreIcon::CoinsLarge),
                                   {-size.x * 0.5f + 90.0f, 0.0f}, {130.0f, 130.0f})
                           .GetGameObject();
    // This box is fixed from -150 to 110, while the picture and price tag follow the size. At 760
    // wide the tag starts at 140; below 700 it would overlap the amount.
    view.Amount =
        Label(root, "Amount", "0", {-20.0f, 0.0f}, {260.0f, 70.0f}, 52.0f, Align::MiddleLeft, palette::kCoin);
    GameObject& priceTag =
        Node(root, "PriceTag", {0.5f, 0.5f}, {size.x * 0.5f - 130.0f, 0.0f}, {220.0f, 90.0f});
    auto& tag = Picture(priceTag, art::ButtonSprite(), palette::kRobotBlue);
    tag.PreserveAspect = false;
    tag.ImageType = ui::Image::Type::Sliced;
    // The tag reads IAPManager::kNoPrice until a real price is set.
    view.Price = Label(priceTag, "Price", IAPManager::kNoPrice, {0.0f, 0.0f}, {220.0f, 90.0f}, 40.0f);
}

// Static, because the coin lister keeps its address beyond BuildStore.
const Template& PackTemplate()
{
    static const Template t{
        "CoinPackEntry", [](GameObject& root)
        {
            // Only the children use the 760 width; the root is stretched by the list. The pack
            // list is 800 wide, which leaves 20 to spare on each side.
            const Vec2 size{760.0f, kEntryHeight};
            root.AddComponent<ui::RectTransform>().Place({0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, size.y});
            auto& frame = Picture(root, art::PanelSprite(), Color::White(), true);
            frame.PreserveAspect = false;
            frame.ImageType = ui::Image::Type::Sliced;
            BuildPackView(root, size);
            root.AddComponent<ui::Button>();
        }};
    return t;
}

// A clipped, dragged list under `parent`. Returns its content, where the entries go.
GameObject& List(GameObject& parent, std::string_view name, Vec2 position, Vec2 size)
{
    // The viewport carries the dark backing and the ScrollList, and the entries go into its child.
    // They are separate objects so the content can slide while the visible area stays put.
    GameObject& viewport = Node(parent, name, {0.5f, 0.5f}, position, size);
    Picture(viewport, Sprite{}, Color(0.0f, 0.0f, 0.0f, 0.25f), true);
    // Hangs from the top centre of the viewport, so the entries begin at its upper edge.
    GameObject& content = Node(viewport, "Content", {0.5f, 1.0f}, {0.0f, 0.0f}, size, {0.5f, 1.0f});
    auto& list = viewport.AddComponent<ui::ScrollList>();
    list.Content = content.GetComponent<ui::RectTransform>();
    list.Spacing = 14.0f;
    list.PaddingTop = 10.0f;
    list.PaddingBottom = 10.0f;
    return content;
}

// A popup is built exactly like a window. It lies over the others because it is made after them,
// and it behaves as a popup through the component its caller adds.
GameObject& Popup(GameObject& canvas, std::string_view name, std::string_view title, Vec2 size)
{
    return Window(canvas, name, title, size);
}

// The coin balance in a window's top corner, following every purchase.
void Balance(GameObject& panel, Vec2 position)
{
    GameObject& balance = Node(panel, "Balance", {0.5f, 0.5f}, position, {300.0f, 80.0f});
    PictureNode(balance, "Icon", art::IconSprite(art::UiIcon::Coin), {-110.0f, 0.0f}, {64.0f, 64.0f});
    Label(balance, "Coins", "0", {40.0f, 0.0f}, {220.0f, 80.0f}, 48.0f, Align::MiddleLeft, palette::kCoin)
        .GetGameObject()
        .AddComponent<CoinBalanceText>();
}

// For popups that need nothing but their root while being configured. Further fields are set on
// the returned reference, as with the failure's Reason; popups with more to wire up are configured
// by hand.
template <typename P> P& AddPopup(GameObject& window)
{
    return window.AddConfigured<P>([&](P& p) { p.PopupRoot = window; });
}
} // namespace

// Builds from the end of the purchase path backwards: the popups exist before the lists that point
// at them, and the failure popup before the two components that share it. Only the store and packs
// windows are returned, as the popups are reached through those references.
StoreWindows BuildStore(GameObject& canvas)
{
    // Popups first in the tree would be covered by the windows: they are made last, below.
    GameObject& store = Window(canvas, "StoreWindow", "STORE", {1700.0f, 960.0f});
    // Window must give each window a child named "Panel"; the result is dereferenced without a
    // check, here and for the popups below.
    GameObject& storePanel = *store.FindChild("Panel");
    GameObject& packs = Window(canvas, "CoinPacksWindow", "COIN PACKS", {1000.0f, 900.0f});
    GameObject& packsPanel = *packs.FindChild("Panel");

    // The confirmation, the offer of packs, the failure and the coin-gun announcement.
    GameObject& confirmWindow = Popup(canvas, "ConfirmPurchase", "BUY THIS?", {1100.0f, 560.0f});
    GameObject& confirmPanel = *confirmWindow.FindChild("Panel");
    GameObject& confirmEntry =
        Node(confirmPanel, "Item", {0.5f, 0.5f}, {0.0f, 40.0f}, {960.0f, kEntryHeight});
    // Uses the same layout as the store list, so the item looks alike in both, but adds no button:
    // here the entry is only shown.
    StoreItemVisualizer& confirmView = BuildEntry(confirmEntry, 960.0f);
    ui::Button& confirm =
        Button(confirmPanel, "Confirm", "BUY", {-180.0f, -180.0f}, {300.0f, 100.0f}, {}, palette::kButton);
    ui::Button& cancel =
        Button(confirmPanel, "Cancel", "CANCEL", {180.0f, -180.0f}, {300.0f, 100.0f}, {}, palette::kMetal);
    // Both buttons are handed to the popup and get no ToggleUIWindow of their own, unlike the
    // close buttons, so answering the question is left to this component.
    auto& confirmation = confirmWindow.AddConfigured<StoreItemPurchaseConfirmationPopup>(
        [&](StoreItemPurchaseConfirmationPopup& p)
        {
            p.PopupRoot = confirmWindow;
            p.Visualizer = confirmView;
            p.ConfirmButton = confirm;
            p.CancelButton = cancel;
        });

    GameObject& failureWindow = Popup(canvas, "PurchaseFailed", "PURCHASE FAILED", {900.0f, 460.0f});
    GameObject& failurePanel = *failureWindow.FindChild("Panel");
    ui::Text& reason = Label(failurePanel, "Reason", "", {0.0f, 10.0f}, {800.0f, 80.0f}, 44.0f);
    // Shared by the popup for too few coins and the coin pack list, the two places here that offer
    // packs.
    auto& failure = AddPopup<FailurePopup>(failureWindow);
    failure.Reason = reason;
    StoreCloseButton(failureWindow, failurePanel, {0.0f, -140.0f}, "OK");

    GameObject& poorWindow = Popup(canvas, "NotEnoughCoins", "NOT ENOUGH COINS", {1000.0f, 700.0f});
    GameObject& poorPanel = *poorWindow.FindChild("Panel");
    Label(poorPanel, "Hint", "Top up with a coin pack:", {0.0f, 190.0f}, {900.0f, 60.0f}, 38.0f,
          Align::MiddleCenter, palette::kRobotShade);
    std::vector<Handle<GameObject>> places;
    // Two fixed places instead of a scrolled list. They are 150 high and 175 apart, so they span
    // -5 to 145 and -180 to -30, which fits between the hint, ending at 160, and the close button,
    // starting at -222.
    for (int i = 0; i < 2; ++i)
    {
        const Vec2 size{760.0f, 150.0f};
        GameObject& place = Node(poorPanel, "Pack" + std::to_string(i), {0.5f, 0.5f},
                                 {0.0f, 70.0f - static_cast<float>(i) * 175.0f}, size);
        auto& frame = Picture(place, art::PanelSprite(), Color::White(), true);
        frame.PreserveAspect = false;
        frame.ImageType = ui::Image::Type::Sliced;
        BuildPackView(place, size);
        place.AddComponent<ui::Button>();
        places.emplace_back(place);
    }
    StoreCloseButton(poorWindow, poorPanel, {0.0f, -270.0f});
    // Configured after the loop because it takes the finished list of places, and after the
    // failure popup because it refers to it.
    poorWindow.AddConfigured<NotEnoughCoinPopup>(
        [&](NotEnoughCoinPopup& p)
        {
            p.PopupRoot = poorWindow;
            p.CoinPacks = places;
            p.FailurePopup = failure;
        });

    GameObject& unlockWindow = Popup(canvas, "CoinGunUnlocked", "COIN GUN UNLOCKED", {1000.0f, 560.0f});
    GameObject& unlockPanel = *unlockWindow.FindChild("Panel");
    PictureNode(unlockPanel, "Gun", art::StoreSprite(art::StoreIcon::CoinGun), {0.0f, 50.0f},
                {200.0f, 200.0f});
    Label(unlockPanel, "Text",
          std::string("The SCG fires your savings. ") + StoreCatalogue::kCoinGunWhereToPick, {0.0f, -100.0f},
          {900.0f, 90.0f}, 32.0f, Align::MiddleCenter, palette::kRobotShade);
    StoreCloseButton(unlockWindow, unlockPanel, {0.0f, -200.0f}, "GREAT");

    Balance(storePanel, {620.0f, 400.0f});
    // Here the balance sits at the bottom, next to the close button: the button ends at 150 and
    // the balance runs from 170 to 470, inside the panel's half width of 500.
    Balance(packsPanel, {320.0f, -380.0f});

    // The store's two lists: boosts to buy, and the weapons with their lock.
    Label(storePanel, "BoostsTitle", "BOOSTS", {-370.0f, 330.0f}, {880.0f, 60.0f}, 44.0f, Align::MiddleLeft,
          palette::kNeonGreen);
    // Boosts cover -810 to 70 and weapons 100 to 800, which leaves a gap of 30 between them inside
    // a panel reaching 850 each way.
    GameObject& boosts = List(storePanel, "Boosts", {-370.0f, -40.0f}, {880.0f, 660.0f});
    boosts.AddConfigured<StoreItemLister>(
        [&](StoreItemLister& l)
        {
            l.ListType = StoreItem::ItemType::Boost;
            l.ItemTemplate = &EntryTemplate(880.0f);
            l.PopupConfirmation = confirmation;
            // The popup was added above without keeping a reference, so it is looked up on its
            // window. This has to come after that AddConfigured call.
            l.PopupNotEnough = poorWindow.GetComponent<NotEnoughCoinPopup>();
        });
    Label(storePanel, "WeaponsTitle", "WEAPONS", {450.0f, 330.0f}, {700.0f, 60.0f}, 44.0f, Align::MiddleLeft,
          palette::kNeonGreen);
    GameObject& weapons = List(storePanel, "Weapons", {450.0f, -40.0f}, {700.0f, 660.0f});
    // The purchase popups are left unset for this list; only the boosts list is given them.
    weapons.AddConfigured<StoreItemLister>(
        [&](StoreItemLister& l)
        {
            l.ListType = StoreItem::ItemType::Weapon;
            l.ItemTemplate = &EntryTemplate(700.0f);
        });
    ui::Button& more = Button(storePanel, "MoreCoins", "GET COINS", {-200.0f, -418.0f}, {340.0f, 90.0f}, {},
                              palette::kCoinDark);
    // Hide is left at its default, where the close buttons set it. The toggle names only the packs
    // window, so the store is not closed by it.
    more.GetGameObject().AddConfigured<ToggleUIWindow>([&](ToggleUIWindow& t) { t.Window = packs; });
    StoreCloseButton(store, storePanel, {200.0f, -418.0f});

    GameObject& packList = List(packsPanel, "Packs", {0.0f, 0.0f}, {800.0f, 600.0f});
    packList.AddConfigured<StoreItemListerCoin>(
        [&](StoreItemListerCoin& l)
        {
            l.FailurePopup = failure;
            // Takes the whole window, where FailurePopup takes a component: the announcement has
            // no popup component and is closed by its own button's toggle.
            l.CoinGunUnlockScreen = unlockWindow;
            l.ItemTemplate = &PackTemplate();
        });
    StoreCloseButton(packs, packsPanel, {0.0f, -380.0f});
    return {&store, &packs};
}
} // namespace gm::menu
