// The boost panel before a run: the options it builds, what choosing each does, the countdown,
// and the run started exactly once whatever adverts report.
#include "economy/BoostPanel.h"

#include "economy/BoostItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/RunEndScreens.h"
#include "support/RunEndFixture.h"

namespace runend_test
{
namespace
{
using Kind = gm::BoostPanel::OptionKind;
using Status = gm::GameManager::GameStatus;

// Fixture for the panel cases. A case first scripts the adverts if it needs them, then calls
// Prepare, fills the save, calls ShowPanel and acts through the panel's options. The panel builds
// its options from the save and the adverts, so whatever should shape the offers has to be in
// place before ShowPanel.
class BoostPanelTest : public RunEndTest
{
protected:
    // A save that has finished `attempts` runs and holds what the case needs, then the game
    // scene with its panel switched on as the HUD does when the scene starts.
    void Prepare(int attempts = 1)
    {
        // The services come first, because the finished runs are recorded in the save they
        // provide. With attempts at 0 the loop is skipped and the save stays that of a player who
        // has never finished a run.
        MakeServices();
        for (int i = 0; i < attempts; ++i)
            save->UpdateRecords(1.0f, 0, {}, nullptr, 1000);
    }
    // Builds the run and its canvas, then switches the panel on. The one frame stepped here
    // already belongs to the countdown, so a case that counts time has to add it to its own
    // frames.
    void ShowPanel()
    {
        MakeRun();
        gm::GameObject& canvas = engine.ActiveScene().CreateObject("Canvas");
        canvas.AddComponent<gm::ui::Canvas>();
        layers = gm::AddRunEndLayers(canvas);
        layers.boostPanel->SetActive(true);
        Frames(1);
    }
    gm::BoostPanel& Panel() { return *layers.boostPanel->GetComponent<gm::BoostPanel>(); }
    // The kinds in the panel's own order, so a position in this list is also the index that View
    // and Choose take.
    std::vector<Kind> Kinds()
    {
        std::vector<Kind> kinds;
        for (const auto& option : Panel().Options())
            kinds.push_back(option.Kind);
        return kinds;
    }
    // The index of the first option of that kind. A missing kind is recorded as a failure but does
    // not stop the case, and the index returned is then one past the last option.
    size_t IndexOf(Kind kind)
    {
        const std::vector<Kind> kinds = Kinds();
        const auto it = std::find(kinds.begin(), kinds.end(), kind);
        EXPECT_NE(it, kinds.end()) << "no option of that kind";
        return static_cast<size_t>(it - kinds.begin());
    }
    // The at() call throws on an index past the options, so a case with a missing option ends
    // there instead of reading beyond the list.
    gm::BoostItem& View(size_t index) { return *Panel().Options().at(index).View; }
    bool RunStarted() const { return game->Status == Status::GameInProgress; }

    gm::RunEndLayers layers;
};

// The save holds 10000 coins, enough for coin offers in the other cases, so the panel is skipped
// for the lack of a finished run and not for the lack of anything to offer. The run starts within
// ShowPanel itself, with the world moving.
TEST_F(BoostPanelTest, TheFirstRunOfASaveSkipsThePanel)
{
    Prepare(0);
    save->ModifyCoins(10000);
    ShowPanel();
    EXPECT_TRUE(RunStarted());
    EXPECT_FALSE(layers.boostPanel->ActiveSelf());
    EXPECT_FALSE(game->MovingPaused);
    EXPECT_EQ(events.Count("GameStart"), 1);
}

// One row of the options table: each id in `owned` is put in the inventory once, and `expected`
// lists the kinds in the order the panel must show them.
struct PanelCase
{
    const char* what;
    std::vector<const char*> owned;
    int coins;
    gm::AdSandboxMode mode;
    bool coinGun;
    std::vector<Kind> expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's label on a failure
// instead of the bytes of the struct.
void PrintTo(const PanelCase& c, std::ostream* os)
{
    *os << c.what;
}

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test.
class BoostPanelOptionsTest : public BoostPanelTest, public ::testing::WithParamInterface<PanelCase>
{
};

TEST_P(BoostPanelOptionsTest, BuildsTheOptionsOfTheSaveAndTheAdverts)
{
    // The advert mode is set before the panel is built, since it decides whether advert offers
    // appear at all. With options or without them, the run must not start just because the panel
    // was shown.
    const PanelCase& c = GetParam();
    AdService().SetMode(c.mode);
    Prepare();
    for (const char* id : c.owned)
        save->ModifyInventory(id, 1);
    save->ModifyCoins(c.coins);
    if (c.coinGun)
        save->SetCoinGunUnlocked();
    ShowPanel();
    EXPECT_EQ(Kinds(), c.expected);
    EXPECT_FALSE(RunStarted());
}

// Without the coin gun there are at most three places. Owned kinds take up to two of them, so
// three owned kinds still give two Owned options. Coin offers fill what is left of those two, and
// the third is for an advert. With neither boosts nor coins, adverts take all three. The coin gun
// does not compete for a place: it comes last, as a fourth option when the rest is full. With
// nothing to offer the list is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, BoostPanelOptionsTest,
    ::testing::Values(
        PanelCase{"three kinds owned",
                  {"boost_speed", "boost_armor", "boost_health"},
                  0,
                  gm::AdSandboxMode::Ok,
                  false,
                  {Kind::Owned, Kind::Owned, Kind::Advert}},
        PanelCase{"three kinds owned, no advert",
                  {"boost_speed", "boost_armor", "boost_health"},
                  10000,
                  gm::AdSandboxMode::NotReady,
                  false,
                  {Kind::Owned, Kind::Owned}},
        PanelCase{"one kind owned, rich",
                  {"boost_time"},
                  10000,
                  gm::AdSandboxMode::Ok,
                  false,
                  {Kind::Owned, Kind::Coins, Kind::Advert}},
        PanelCase{"nothing owned, rich",
                  {},
                  10000,
                  gm::AdSandboxMode::Ok,
                  false,
                  {Kind::Coins, Kind::Coins, Kind::Advert}},
        PanelCase{"nothing owned, no coins",
                  {},
                  0,
                  gm::AdSandboxMode::Ok,
                  false,
                  {Kind::Advert, Kind::Advert, Kind::Advert}},
        PanelCase{"nothing owned, no coins, no advert", {}, 0, gm::AdSandboxMode::NotReady, false, {}},
        PanelCase{"only the coin gun", {}, 0, gm::AdSandboxMode::Off, true, {Kind::CoinGun}},
        PanelCase{"everything and the coin gun",
                  {},
                  10000,
                  gm::AdSandboxMode::Ok,
                  true,
                  {Kind::Coins, Kind::Coins, Kind::Advert, Kind::CoinGun}}));

TEST_F(BoostPanelTest, TheOptionsReadAsTheirKind)
{
    Prepare();
    save->ModifyInventory("boost_time", 2);
    save->ModifyCoins(10000);
    save->SetCoinGunUnlocked();
    ShowPanel();
    // An ASSERT, because the checks below read the views by fixed positions 0 to 3 and would look
    // at the wrong option if the order differed.
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Owned, Kind::Coins, Kind::Advert, Kind::CoinGun}));
    gm::BoostItem& owned = View(0);
    EXPECT_EQ(owned.Name->GetText(), "Antidote");
    EXPECT_EQ(owned.Inventory->GetText(), "2 left");
    EXPECT_FALSE(owned.PriceTag->ActiveSelf());
    gm::BoostItem& coins = View(1);
    EXPECT_TRUE(coins.PriceTag->ActiveSelf());
    EXPECT_FALSE(coins.InventoryCount->ActiveSelf());
    EXPECT_FALSE(coins.AdIcon->ActiveSelf());
    gm::BoostItem& advert = View(2);
    EXPECT_EQ(advert.Inventory->GetText(), "FREE");
    EXPECT_TRUE(advert.AdIcon->ActiveSelf());
    gm::BoostItem& gun = View(3);
    EXPECT_EQ(gun.Name->GetText(), "Coin Gun");
    EXPECT_EQ(gun.CoinGunLabel->GetText(), "10");
    EXPECT_TRUE(gun.CoinGunLabelWrapper->ActiveSelf());
    // Neither a price nor an inventory count may show on the coin gun; the check fails if even one
    // of the two is active.
    EXPECT_FALSE(gun.PriceTag->ActiveSelf() || gun.InventoryCount->ActiveSelf());
}

TEST_F(BoostPanelTest, ChoosingAnOptionPaysForItAndStartsTheRunOnce)
{
    Prepare();
    save->ModifyInventory("boost_speed", 1);
    save->ModifyCoins(10000);
    ShowPanel();
    EXPECT_TRUE(game->MovingPaused) << "the world waits while the panel is up";
    // Lets the clock move on while the panel is up, so the session start checked below has to be
    // the moment of the choice and not the moment the panel appeared.
    Frames(10);
    const size_t coinOffer = IndexOf(Kind::Coins);
    // The item is looked up before the choice, as its price and id are needed afterwards to check
    // what was paid and what was stored.
    const gm::StoreItem& bought = *Panel().Options()[coinOffer].Item;
    Panel().Choose(coinOffer);
    EXPECT_TRUE(RunStarted());
    EXPECT_FALSE(layers.boostPanel->ActiveSelf());
    EXPECT_FALSE(game->MovingPaused);
    EXPECT_FLOAT_EQ(game->SessionStartTime, engine.GetTime().Now());
    EXPECT_EQ(save->GetCoins(), 10000 - bought.Price);
    // The coin offer may be for the same boost the save already owns. If it is boost_speed, the
    // one owned before must still be there, giving 1; for another id the count stays 0.
    EXPECT_EQ(save->InvItemCount(bought.UniqueId), bought.UniqueId == "boost_speed" ? 1 : 0)
        << "a bought boost is used, not stored";
    // Nothing else on the panel acts any more.
    Panel().Choose(IndexOf(Kind::Owned));
    // 200 frames are about 6.7 s, longer than the five-second countdown, so a countdown still
    // running behind the closed panel would show up as a second GameStart.
    Frames(200);
    EXPECT_EQ(save->InvItemCount("boost_speed"), 1);
    EXPECT_EQ(events.Count("GameStart"), 1);
}

TEST_F(BoostPanelTest, AnOwnedBoostIsConsumed)
{
    Prepare();
    save->ModifyInventory("boost_armor", 2);
    ShowPanel();
    // Two are owned and one is left: the choice takes a single boost, not the whole stock.
    Panel().Choose(IndexOf(Kind::Owned));
    EXPECT_EQ(save->InvItemCount("boost_armor"), 1);
    EXPECT_TRUE(RunStarted());
}

TEST_F(BoostPanelTest, TheCoinGunOptionStartsTheRunWithTheCoinGunFree)
{
    // With no advert ready and no coins in the save, the coin gun is the one option on the panel.
    AdService().SetMode(gm::AdSandboxMode::NotReady);
    Prepare();
    save->SetCoinGunUnlocked();
    ShowPanel();
    Panel().Choose(IndexOf(Kind::CoinGun));
    EXPECT_TRUE(RunStarted());
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Hero()->weapons, std::vector<std::string>{"SCG_T1"});
    // The balance was 0 before the choice as well, so a price on this option could not have been
    // paid.
    EXPECT_EQ(save->GetCoins(), 0);
}

TEST_F(BoostPanelTest, TheCountdownStartsTheRunWithoutABoost)
{
    Prepare();
    ShowPanel();
    Frames(21); // 0.7 s, after the one of the panel's first frame
    // 22 frames of 1/30 s have passed, 21 here and one in ShowPanel: 5 - 22/30 = 4.2667. The label
    // rounds that to 4.3, and the background is filled by the same time over the five seconds,
    // about 0.85.
    EXPECT_NEAR(Panel().Countdown().Timer(), 4.2667f, 1e-3f);
    EXPECT_EQ(Panel().CountDownText->GetText(), "4.3");
    EXPECT_FLOAT_EQ(Panel().CountDownBg->FillAmount, Panel().Countdown().Timer() / 5.0f);
    // About 128 frames are left at this point, so the limit of 200 only ends the wait if the
    // countdown never fires.
    EXPECT_TRUE(FramesUntil([&] { return RunStarted(); }, 200));
    EXPECT_NEAR(engine.GetTime().Now(), 5.0f, 0.1f);
    EXPECT_EQ(events.Count("GameStart"), 1);
}

TEST_F(BoostPanelTest, CancelWithUnderASecondLeftStartsTheRunOnTheNextFrame)
{
    Prepare();
    ShowPanel();
    // At 0.8 s some 24 frames would still be left without the button, so a start one frame after
    // the click can only come from cancelling.
    ASSERT_TRUE(FramesUntil([&] { return Panel().Countdown().Timer() <= 0.8f; }, 200));
    Panel().CancelButton->OnClick.Invoke();
    EXPECT_FALSE(RunStarted());
    Frames(1);
    EXPECT_TRUE(RunStarted());
}

// An advert that started and then failed or was skipped gave the countdown back; the run starts.
TEST_F(BoostPanelTest, AFailedAdvertGivesTheCountdownBack)
{
    AdService().Script(gm::ScriptedAdService::Outcome::Skipped);
    Prepare();
    ShowPanel();
    Panel().Choose(IndexOf(Kind::Advert));
    // The countdown stands still while the advert is up, so the run cannot start underneath it.
    EXPECT_TRUE(Panel().Countdown().Paused());
    EXPECT_EQ(SentCount("gravemaw_event_ad_shown"), 1);
    // Three frames are enough for the scripted answer to arrive. A skipped advert is not counted
    // as played, and the countdown goes on to start the run without a boost.
    Frames(3);
    EXPECT_FALSE(Panel().Countdown().Paused());
    EXPECT_EQ(save->GetAdsPlayed(), 0);
    EXPECT_TRUE(FramesUntil([&] { return RunStarted(); }, 200));
}

// The advert's place says why there is no advert offer, or that the advert did not finish.
TEST_F(BoostPanelTest, AMissingOrFailedAdvertSaysSoInItsPlace)
{
    // Collects the lines shown in place of offers: the active children of the holder that carry no
    // BoostItem. Hidden children are left out, so a replaced offer does not count.
    auto notices = [&]
    {
        std::vector<std::string> lines;
        for (gm::Transform* child : Panel().ItemHolder->GetTransform().Children())
            if (child->GetGameObject().ActiveSelf() && !child->GetGameObject().GetComponent<gm::BoostItem>())
                lines.push_back(child->GetGameObject().GetComponentInChildren<gm::ui::Text>()->GetText());
        return lines;
    };
    AdService().SetMode(gm::AdSandboxMode::NotReady);
    Prepare();
    ShowPanel();
    EXPECT_EQ(notices(), std::vector<std::string>{"No advert is ready right now."});
    const std::vector<Kind> kinds = Kinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::Advert), 0);
}

TEST_F(BoostPanelTest, AFailedAdvertLeavesALineInItsPlace)
{
    AdService().SetMode(gm::AdSandboxMode::Fail);
    Prepare();
    ShowPanel();
    // Nothing is owned and there are no coins, so all three options are adverts and this is the
    // first of them.
    const size_t advert = IndexOf(Kind::Advert);
    Panel().Choose(advert);
    Frames(3);
    // The failed option stays in the list with its view switched off, so its index remains valid,
    // and the line that replaces it is added as the last child of the holder.
    EXPECT_FALSE(View(advert).GetGameObject().ActiveSelf());
    const gm::GameObject& last = Panel().ItemHolder->GetTransform().Children().back()->GetGameObject();
    ASSERT_EQ(last.GetComponent<gm::BoostItem>(), nullptr);
    EXPECT_EQ(last.GetComponentInChildren<gm::ui::Text>()->GetText(), gm::AdManager::kAdvertFailedText);
}

TEST_F(BoostPanelTest, AWatchedAdvertCountsAndStartsTheRun)
{
    Prepare();
    ShowPanel();
    Panel().Choose(IndexOf(Kind::Advert));
    // Choosing the advert only begins it. The run starts and the advert is counted once its result
    // has arrived, within the frames stepped next.
    EXPECT_FALSE(RunStarted());
    Frames(3);
    EXPECT_EQ(save->GetAdsPlayed(), 1);
    EXPECT_TRUE(RunStarted());
}

// A success that comes after the run has started (twice, even) starts nothing and grants nothing.
TEST_F(BoostPanelTest, ALateOrRepeatedAdvertSuccessDoesNotStartTheRunAgain)
{
    AdService().Script(gm::ScriptedAdService::Outcome::Never);
    Prepare();
    save->ModifyCoins(10000);
    ShowPanel();
    Panel().Choose(IndexOf(Kind::Advert));
    // The scripted advert never answers, so for this second the panel waits with the advert open
    // and its other options must still work.
    Frames(30);
    Panel().Choose(IndexOf(Kind::Coins));
    ASSERT_TRUE(RunStarted());
    const float started = game->SessionStartTime;
    // Moves the clock a second past the start, so a second start would leave a different
    // SessionStartTime.
    Frames(30);
    AdService().InjectFinished(std::string(gm::AdManager::kRewardedBoostScreen), gm::ShowResult::Finished);
    AdService().InjectFinished(std::string(gm::AdManager::kRewardedBoostScreen), gm::ShowResult::Finished);
    Frames(3);
    EXPECT_EQ(events.Count("GameStart"), 1);
    EXPECT_FLOAT_EQ(game->SessionStartTime, started);
    EXPECT_EQ(save->GetAdsPlayed(), 0);
}
} // namespace
} // namespace runend_test

// The boosts on the game's own hero.
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "scenes/HeroTemplate.h"

namespace runend_test
{
namespace
{
// Fixture for what a boost does once the run is on. It builds its own scene instead of calling
// ShowPanel, because the road and the game's hero have to be in place before the choice starts the
// run.
class BoostEffectTest : public BoostPanelTest
{
protected:
    // A run with the game's hero standing on a road, and the panel offering `owned`.
    gm::Player& Start(const char* owned)
    {
        Prepare();
        save->ModifyInventory(owned, 1);
        gm::GameObject& ground = engine.ActiveScene().CreateObject("Ground");
        ground.SetLayer(gm::Layers::kGround);
        ground.GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
        ground.AddConfigured<gm::BoxCollider2D>([](gm::BoxCollider2D& c) { c.SetSize({200.0f, 2.0f}); });
        MakeRun();
        // Set after MakeRun, which provides the level, and before the panel opens, so the run that
        // follows spawns this hero.
        level->PlayableCharacters = {&gm::HeroTemplate()};
        gm::GameObject& canvas = engine.ActiveScene().CreateObject("Canvas");
        canvas.AddComponent<gm::ui::Canvas>();
        layers = gm::AddRunEndLayers(canvas);
        layers.boostPanel->SetActive(true);
        Frames(1);
        // With no coins in the save the owned boost comes first, which is why option 0 is the one
        // chosen below.
        EXPECT_EQ(Kinds().front(), Kind::Owned);
        Panel().Choose(0);
        EXPECT_TRUE(RunStarted());
        return *dynamic_cast<gm::Player*>(game->SingletonPlayer.Get());
    }
};

TEST_F(BoostEffectTest, ArmourLastsItsWholeSeconds)
{
    gm::Player& hero = Start("boost_armor"); // 7.9 s
    // 207 frames are 6.9 s, just short of seven. The six after them make 7.1 s, past seven but
    // well before 7.9, so only a duration cut to whole seconds passes both checks.
    Frames(30 * 7 - 3);
    EXPECT_TRUE(hero.IsInvincible());
    Frames(6);
    EXPECT_FALSE(hero.IsInvincible()) << "7 s, not 7.9";
}

TEST_F(BoostEffectTest, SpeedLastsUntilTheRunHasCoveredItsWholeMetres)
{
    gm::Player& hero = Start("boost_speed"); // 150.5 m
    EXPECT_TRUE(hero.IsTurboSpeeding());
    EXPECT_FLOAT_EQ(level->Speed, hero.TurboSpeed);
    // The distance held still, so each once-a-second check sees the distance set here.
    game->MovingPanelPaused = true;
    // 31 frames are just over a second, so at least one check falls within them. 149.9 lies below
    // the whole 150 metres, while 150.2 lies above 150 but below 150.5, so the two distances tell
    // the cut length from the full one.
    level->DistanceTraveled = 149.9f;
    Frames(31);
    EXPECT_TRUE(hero.IsTurboSpeeding()) << "below 150 m at the last check";
    level->DistanceTraveled = 150.2f;
    Frames(31);
    EXPECT_FALSE(hero.IsTurboSpeeding()) << "150 m reached: the half metre does not count";
}

TEST_F(BoostEffectTest, AHealthBoostRaisesTheTotalAndFillsIt)
{
    gm::Player& hero = Start("boost_health"); // +50 % of the hero's 100
    float health = 0.0f, total = 0.0f;
    ASSERT_TRUE(hero.GetHealth(health, total));
    EXPECT_FLOAT_EQ(total, 150.0f);
    // The boost raises the total from 100 to 150 and the current health goes up with it, so the
    // hero starts at 150 of 150 and not at 100 of 150.
    EXPECT_FLOAT_EQ(health, total);
}

TEST_F(BoostEffectTest, ATimeBoostAddsToTheInfectionTimer)
{
    Start("boost_time"); // 15 s
    // The boost's 15 s come on top of the 60 s the run has without it. The time left gets a
    // tolerance because the timer may already have been running for a frame or so.
    EXPECT_FLOAT_EQ(game->TotalSeconds, 75.0f);
    EXPECT_NEAR(game->TimeLeft, 75.0f, 0.1f);
}
} // namespace
} // namespace runend_test
