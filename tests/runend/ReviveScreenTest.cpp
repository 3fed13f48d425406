// The revive screen: which options it offers and how they read, what each costs, the countdown
// and the death message, the end of the run in its order and exactly once, and adverts that fail,
// come late or come twice.
#include "runend/ReviveScreen.h"

#include "economy/BoostItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runend/RecentRuns.h"
#include "scenes/RunEndScreens.h"
#include "support/RunEndFixture.h"

namespace runend_test
{
namespace
{
using Kind = gm::ReviveScreen::OptionKind;
using Status = gm::GameManager::GameStatus;

// What an option shows.
struct Shown
{
    // The texts are copied out of the card, so a value taken before a choice can still be compared
    // after the card has changed or gone.
    std::string name, count, price;
    bool priceTag, advertMark, weaponBadge;
};

// A test runs through the helpers in order: MakeServices if it needs a filled save, StartRun, Die,
// then either Screen().Choose or WaitForRunEnd. Screen() works only after StartRun, and the
// options are read only after Die has brought the screen up.
class ReviveScreenTest : public RunEndTest
{
protected:
    // Services, a run started and a hero alive; the revive layer is the real one.
    void StartRun(bool otherTierThreeWeapons = true)
    {
        // A test that sets coins, revives or an advert script calls MakeServices first. The check
        // keeps that save and its contents for the run instead of making the services a second
        // time.
        if (!save)
            MakeServices();
        MakeRun(otherTierThreeWeapons);
        gm::GameObject& canvas = engine.ActiveScene().CreateObject("Canvas");
        canvas.AddComponent<gm::ui::Canvas>();
        const gm::RunEndLayers layers = gm::AddRunEndLayers(canvas);
        // The HUD is handed the real layer, so the death in the level opens the same object that
        // screenObject lets the tests watch.
        hud->reviveLayer = *layers.reviveScreen;
        screenObject = layers.reviveScreen;
        Frames(1);
        level->LevelStart();
        game->SessionStartTime = engine.GetTime().Now();
        Frames(1);
    }
    // Looked up anew at each call through screenObject, which is null until StartRun has run.
    gm::ReviveScreen& Screen() { return *screenObject->GetComponent<gm::ReviveScreen>(); }
    // Keeps the order of the cards, so a position in this list is also the index that Show and
    // Choose take.
    std::vector<Kind> Kinds()
    {
        std::vector<Kind> kinds;
        for (const auto& option : Screen().Options())
            kinds.push_back(option.Kind);
        return kinds;
    }
    Shown Show(size_t index)
    {
        gm::BoostItem& view = *Screen().Options().at(index).View;
        // The values fill Shown by position, and the last three are all bools: price tag, advert
        // mark, weapon badge. Swapping two of them would compile and quietly test the wrong mark.
        return {view.Name->GetText(),        view.Inventory->GetText(), view.Price->GetText(),
                view.PriceTag->ActiveSelf(), view.AdIcon->ActiveSelf(), view.SecondaryImage->ActiveSelf()};
    }
    // A missing kind records a failure but does not stop the test: the returned index is then the
    // number of options, one past the last card. Asking by kind keeps a test independent of which
    // other options are on offer.
    size_t IndexOf(Kind kind)
    {
        const std::vector<Kind> kinds = Kinds();
        const auto it = std::find(kinds.begin(), kinds.end(), kind);
        EXPECT_NE(it, kinds.end()) << "no option of that kind";
        return static_cast<size_t>(it - kinds.begin());
    }
    // The hero dies; a second later the revive screen is up, its countdown full.
    void Die(const gm::DamageSource* killer = &gm::DamageSource::SecurityDrone())
    {
        level->KillCharacter(*Hero(), killer);
        // 60 frames are 2 s at 30 frames a second, twice the delay before the screen opens. A
        // failed assertion here leaves only Die, not the test that called it, so later checks may
        // fail as well.
        ASSERT_TRUE(FramesUntil([&] { return screenObject->ActiveSelf(); }, 60))
            << "the revive screen is up after a death";
    }
    // The default limit is about 33 s. An untouched ending needs roughly 5 s of countdown, 20
    // frames of fade and 3 s of message, so running into the limit means the run did not end. A
    // test passes a small limit when the moment of the ending matters.
    bool WaitForRunEnd(int limit = 1000)
    {
        return FramesUntil([&] { return game->Status == Status::GameOver; }, limit);
    }
    std::string DeathText() { return Screen().DeathText->GetText(); }

    gm::GameObject* screenObject = nullptr;
};

// One row of the table: the state before the death and the options expected from it. freeRevives
// is set on the screen itself, while owned, coins and adsWatched go into the save.
struct OptionCase
{
    const char* what;
    int freeRevives, owned, coins, adsWatched;
    gm::AdSandboxMode mode;
    bool otherTierThree;
    std::vector<Kind> expected;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing row is reported by its
// description instead of its raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.what;
}

class ReviveOptionsTest : public ReviveScreenTest, public ::testing::WithParamInterface<OptionCase>
{
};

// The set-up has an order: the save is filled before the run starts, and FreeRevives can be set
// only once StartRun has made the screen, but before Die, because the options are read right after
// it.
TEST_P(ReviveOptionsTest, OffersTheAvailableOptionsInOrder)
{
    const OptionCase& c = GetParam();
    AdService().SetMode(c.mode);
    MakeServices();
    save->ModifyInventory("revive", c.owned);
    save->ModifyCoins(c.coins);
    // Each call books one watched advert, so the rows with 29 and 30 stand on either side of the
    // daily limit.
    for (int i = 0; i < c.adsWatched; ++i)
        save->AdPlayed();
    StartRun(c.otherTierThree);
    Screen().FreeRevives = c.freeRevives;
    Die();
    EXPECT_EQ(Kinds(), c.expected);
}

// The rows come in pairs around a limit: 500 coins offer Buy and 499 do not, 29 watched adverts
// leave both advert options and 30 remove both. Use needs a free or an owned revive, either will
// do. AdvertWeapon needs an advert and a tier-3 weapon besides the coin gun. Options that are
// missing leave no gap, and the rest keep the order Use, Buy, Advert, AdvertWeapon.
INSTANTIATE_TEST_SUITE_P(
    Table, ReviveOptionsTest,
    ::testing::Values(
        OptionCase{"everything",
                   3,
                   0,
                   500,
                   0,
                   gm::AdSandboxMode::Ok,
                   true,
                   {Kind::Use, Kind::Buy, Kind::Advert, Kind::AdvertWeapon}},
        OptionCase{"no free or owned revive",
                   0,
                   0,
                   500,
                   0,
                   gm::AdSandboxMode::Ok,
                   true,
                   {Kind::Buy, Kind::Advert, Kind::AdvertWeapon}},
        OptionCase{"owned revives only",
                   0,
                   2,
                   0,
                   0,
                   gm::AdSandboxMode::Ok,
                   true,
                   {Kind::Use, Kind::Advert, Kind::AdvertWeapon}},
        OptionCase{"coins exactly the price", 0, 0, 500, 0, gm::AdSandboxMode::NotReady, true, {Kind::Buy}},
        OptionCase{"one coin short of the price", 0, 0, 499, 0, gm::AdSandboxMode::NotReady, true, {}},
        OptionCase{
            "no advert ready", 3, 0, 500, 0, gm::AdSandboxMode::NotReady, true, {Kind::Use, Kind::Buy}},
        OptionCase{"30 of 30 adverts watched today",
                   3,
                   0,
                   500,
                   30,
                   gm::AdSandboxMode::Ok,
                   true,
                   {Kind::Use, Kind::Buy}},
        OptionCase{"29 of 30 adverts watched today",
                   3,
                   0,
                   0,
                   29,
                   gm::AdSandboxMode::Ok,
                   true,
                   {Kind::Use, Kind::Advert, Kind::AdvertWeapon}},
        OptionCase{"no tier-3 weapon but the coin gun",
                   3,
                   0,
                   0,
                   0,
                   gm::AdSandboxMode::Ok,
                   false,
                   {Kind::Use, Kind::Advert}}));

TEST_F(ReviveScreenTest, TheOptionsReadAsTheirKind)
{
    MakeServices();
    // Exactly the price of one revive. With the free revives a new run starts with, this puts all
    // four kinds on the screen.
    save->ModifyCoins(500);
    StartRun();
    Die();
    // Stops the test before Show(3) would ask for a card that is not there.
    ASSERT_EQ(Kinds().size(), 4u);
    const Shown use = Show(0), buy = Show(1), advert = Show(2), weapon = Show(3);
    EXPECT_EQ(use.name, "Revive");
    EXPECT_EQ(use.count, "FREE x3");
    EXPECT_FALSE(use.priceTag);
    EXPECT_TRUE(buy.priceTag);
    EXPECT_EQ(buy.price, "500");
    EXPECT_FALSE(buy.advertMark);
    EXPECT_EQ(advert.count, "FREE");
    EXPECT_TRUE(advert.advertMark);
    EXPECT_FALSE(advert.weaponBadge);
    EXPECT_EQ(weapon.name, "Revive + T3 Weapon");
    EXPECT_TRUE(weapon.advertMark);
    // The badge is what tells this card from the plain advert card, since both carry the advert
    // mark.
    EXPECT_TRUE(weapon.weaponBadge);
}

// Without an advert to watch, one line in the advert offers' place says why.
TEST_F(ReviveScreenTest, NoAdvertOfferSaysWhyInItsPlace)
{
    MakeServices();
    AdService().SetMode(gm::AdSandboxMode::NotReady);
    StartRun();
    Die();
    std::vector<std::string> lines;
    // The cards and the notice share one holder, so a child without a BoostItem is taken as a
    // notice. Children waiting to be destroyed are still listed under the holder and would
    // otherwise be counted too.
    for (gm::Transform* child : Screen().ItemHolder->GetTransform().Children())
        if (!child->GetGameObject().GetComponent<gm::BoostItem>() &&
            !child->GetGameObject().IsDestroyPending())
            lines.push_back(child->GetGameObject().GetComponentInChildren<gm::ui::Text>()->GetText());
    // Two advert options are missing here, yet the notice must appear once, not once for each.
    EXPECT_EQ(lines, std::vector<std::string>{"No advert is ready right now."});
}

// Three free and two owned revives carry the run through five deaths; the sixth finds nothing to
// offer. With no advert ready and no coins given, Use is the only kind that can appear, so index 0
// is the revive at each death.
TEST_F(ReviveScreenTest, FreeRevivesComeFirstThenOwnedOnesAreUsed)
{
    AdService().SetMode(gm::AdSandboxMode::NotReady);
    MakeServices();
    save->ModifyInventory("revive", 2);
    StartRun();
    // Taken by value, because the counts belong to the program and not to one screen: earlier
    // tests may have raised them already, so only the differences are compared below.
    const gm::ReviveScreen::Counts before = gm::ReviveScreen::ProgramCounts();
    for (int death = 0; death < 3; ++death)
    {
        Die();
        // Reads FREE x3, FREE x2 and FREE x1 over the three deaths.
        EXPECT_EQ(Show(0).count, "FREE x" + std::to_string(3 - death));
        Screen().Choose(0);
        EXPECT_EQ(save->InvItemCount("revive"), 2) << "a free revive leaves the owned ones";
        EXPECT_EQ(game->Status, Status::GameInProgress);
    }
    Die();
    // With the free revives used up, the same card switches from the FREE label to the number
    // owned.
    EXPECT_EQ(Show(0).count, "2 left");
    Screen().Choose(0);
    EXPECT_EQ(save->InvItemCount("revive"), 1);
    Die();
    EXPECT_EQ(Show(0).count, "1 left");
    Screen().Choose(0);
    EXPECT_EQ(save->InvItemCount("revive"), 0);
    Die();
    EXPECT_TRUE(Kinds().empty()) << "nothing left to revive with";
    const gm::ReviveScreen::Counts& after = gm::ReviveScreen::ProgramCounts();
    EXPECT_EQ(after.free - before.free, 3);
    EXPECT_EQ(after.owned - before.owned, 2);
    // The sixth death has no option left, but its countdown is still running, so no run has been
    // counted as ended yet.
    EXPECT_EQ(after.runsEnded, before.runsEnded);
}

TEST_F(ReviveScreenTest, ARevivePutsANewHeroInTheSameRunWithAFullTimer)
{
    MakeServices();
    // 700 coins less the price of 500 leave the 200 checked below, so paying twice or not at all
    // would show.
    save->ModifyCoins(700);
    StartRun();
    game->Coins = 9;
    // The choice is static and outlives the hero that dies. Laser at tier 2 must come back as
    // Laser_T2.
    gm::Player::LastUsedWeapon = gm::Player::WeaponChoice{"Laser", 2};
    Die();
    // Distance and timer are changed while the screen is up, and no frame runs before the checks,
    // so the values can be compared directly. The 20 s taken off make the refill visible.
    level->DistanceTraveled = 321.0f;
    game->ChangeTimeLeft(-20.0f);
    // Kept only to compare addresses with the new hero; it is not read through after the revive.
    const StandInHero* dead = Hero();
    Screen().Choose(IndexOf(Kind::Buy));
    EXPECT_EQ(save->GetCoins(), 200) << "the revive's price is paid";
    EXPECT_FALSE(screenObject->ActiveSelf());
    EXPECT_FALSE(game->MovingPaused);
    EXPECT_EQ(game->Status, Status::GameInProgress);
    EXPECT_FLOAT_EQ(game->TimeLeft, game->TotalSeconds);
    EXPECT_FLOAT_EQ(level->DistanceTraveled, 321.0f);
    EXPECT_EQ(game->Coins, 9);
    ASSERT_NE(Hero(), nullptr);
    EXPECT_NE(Hero(), dead);
    EXPECT_EQ(Hero()->weapons, std::vector<std::string>{"Laser_T2"}) << "the last weapon comes back";
    EXPECT_EQ(SentCount("gravemaw_event_player_revived"), 1);
}

// The runner loop's continue (the lift key after a death) would bring a hero back past the
// screen; the screen keeps the decision, so a revive from it gives exactly one hero.
TEST_F(ReviveScreenTest, TheContinueButtonDoesNotReviveBehindTheScreen)
{
    MakeServices();
    StartRun();
    Die();
    // Calls the continue directly, then gives it two frames in which a hero could appear. The free
    // revive chosen afterwards must bring the count to one, not two.
    level->LifeLostAction();
    Frames(2);
    EXPECT_EQ(LiveHeroes(), 0);
    EXPECT_TRUE(screenObject->ActiveSelf());
    Screen().Choose(0);
    EXPECT_EQ(LiveHeroes(), 1);
}

TEST_F(ReviveScreenTest, AnInfectionDeathShowsTheInfectionAndARevivRefillsTheTimer)
{
    MakeServices();
    StartRun();
    // Takes the timer far down before the death, so the last check cannot pass on a timer that was
    // still full.
    game->ChangeTimeLeft(-1000.0f);
    Die(&gm::DamageSource::Infection());
    EXPECT_TRUE(Screen().InfectionBg->ActiveSelf());
    EXPECT_FALSE(Screen().HealthBg->ActiveSelf());
    // The inner background is one image whose sprite is swapped by the cause of death, so the
    // textures are compared rather than the active states.
    EXPECT_EQ(Screen().DeathInnerBg->Sprite.texture, Screen().InfectionSprite.texture);
    Screen().Choose(0);
    EXPECT_FLOAT_EQ(game->TimeLeft, game->TotalSeconds);
}

TEST_F(ReviveScreenTest, TheDeathTextNamesTheRobotAndItsKiller)
{
    MakeServices();
    save->GenerateNewPlayerName();
    // Read once and expected in all three messages: a revive continues the run with the same robot
    // name.
    const std::string name = *save->GetPlayerName();
    StartRun();
    Die(&gm::DamageSource::SecurityDrone());
    EXPECT_EQ(DeathText(), name + " terminated by Security Drone");
    EXPECT_TRUE(Screen().HealthBg->ActiveSelf());
    Screen().Choose(0);
    game->ChangeTimeLeft(-1000.0f);
    Die(&gm::DamageSource::Infection());
    EXPECT_EQ(DeathText(), name + " taken over by Virus");
    Screen().Choose(0);
    // A null killer is a valid argument and must leave out the "by" part entirely.
    Die(nullptr);
    EXPECT_EQ(DeathText(), name + " terminated") << "leaving the play area names no killer";
}

TEST_F(ReviveScreenTest, DeathsSendTheirEventsAndTheFirstDeathOnlyBeforeAFreeReviveIsUsed)
{
    MakeServices();
    StartRun();
    Die();
    EXPECT_EQ(SentCount("gravemaw_event_revive_menu_complete"), 1);
    EXPECT_EQ(SentCount("gravemaw_event_player_died"), 1);
    EXPECT_EQ(SentCount("gravemaw_event_first_player_death"), 1);
    Screen().Choose(0);
    // The free revive taken just above has been used by now, so this death adds to player_died but
    // leaves first_player_death at one.
    Die();
    EXPECT_EQ(SentCount("gravemaw_event_player_died"), 2);
    EXPECT_EQ(SentCount("gravemaw_event_first_player_death"), 1);
}

TEST_F(ReviveScreenTest, TheCountdownReadsOneDecimalAndCancelTakesASecondOff)
{
    MakeServices();
    StartRun();
    Die();
    EXPECT_EQ(Screen().CountDownTimer, 5);
    // 21 frames at 30 a second take 0.7 s off 5, which leaves 4.3; the bar follows as 4.3 of 5, or
    // 0.86. The cancel then takes one second more, down to 3.3.
    Frames(21); // 0.7 s
    EXPECT_EQ(Screen().CountDownText->GetText(), "4.3");
    EXPECT_NEAR(Screen().CountDownBg->FillAmount, 4.3f / 5.0f, 1e-3f);
    Screen().CancelButton->OnClick.Invoke();
    EXPECT_NEAR(Screen().Countdown().Timer(), 3.3f, 1e-3f);
    // With half a second left a cancel ends the countdown on the next frame.
    Frames(84);
    // 84 frames are 2.8 s, so 3.3 comes down to 0.5. The tolerance is smaller than one frame,
    // which catches a countdown that is a single frame off.
    ASSERT_NEAR(Screen().Countdown().Timer(), 0.5f, 0.02f);
    Screen().CancelButton->OnClick.Invoke();
    Frames(1);
    EXPECT_TRUE(Screen().Countdown().Paused()) << "the death message has begun";
    EXPECT_FALSE(Screen().CancelButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Screen().CancelButton2->GetGameObject().ActiveSelf());
}

TEST_F(ReviveScreenTest, TheDeathMessageFadesInOverTwentyFramesThenTheRunEnds)
{
    MakeServices();
    StartRun();
    Die();
    // 200 frames are about 6.7 s, enough for the 5 s countdown with some to spare.
    ASSERT_TRUE(FramesUntil([&] { return Screen().Countdown().Paused(); }, 200));
    gm::ui::Image& bg = *Screen().DeathTextBg;
    EXPECT_TRUE(bg.GetGameObject().ActiveSelf());
    int frames = 0;
    // The limit of 100 keeps a fade that never becomes opaque from hanging the test; the count
    // checked below would then fail.
    while (bg.Color.a < 1.0f && frames < 100)
    {
        EXPECT_FLOAT_EQ(Screen().DeathText->Color.a, bg.Color.a);
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 19) << "the first step is taken when the message appears";
    // Counted from the end of the fade: 85 frames are 2.8 s, and the 10 allowed below reach 95
    // frames, or 3.2 s. Together with the 19 frames of the fade even the first stretch is over 3
    // s, so the message's wait cannot have begun when the message appeared.
    Frames(85); // under 3 s
    EXPECT_EQ(game->Status, Status::LifeLost);
    EXPECT_TRUE(WaitForRunEnd(10));
}

TEST_F(ReviveScreenTest, TheRunEndsInItsOrder)
{
    MakeServices();
    StartRun();
    game->Coins = 40;
    game->GreenZombiesKilled = 5;
    game->SecurityDronesKilled = 2;
    Die(&gm::DamageSource::GreenZombie());
    level->DistanceTraveled = 1234.5f;
    // Drops what the HUD was told during the start and the death, leaving only the calls made by
    // the ending. Each recorded call carries the status and the number of attempts at that moment,
    // which is how the order can be read afterwards.
    hud->calls.clear();
    ASSERT_TRUE(WaitForRunEnd());
    // Booked into the save before the game-over layer opens; GameOver set before the results
    // are filled; the event last.
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"GameOver on status=LifeLost attempts=1",
                                                    "Results status=GameOver attempts=1"}));
    EXPECT_EQ(events.Count("GameOver"), 1);
    EXPECT_FALSE(screenObject->ActiveSelf());
    EXPECT_EQ(save->GetAttempts(), 1);
    EXPECT_FLOAT_EQ(save->GetDistance(), 1234.5f);
    EXPECT_EQ(save->GetCoins(), 40);
    EXPECT_EQ(save->GetEnemyKillsTotal("green_zombie"), 5);
    EXPECT_EQ(save->GetEnemyKillsTotal("security_drone"), 2);
    // Counts deaths by this enemy, separately from the five kills of it booked above.
    EXPECT_EQ(save->GetKilledBy().ValueOr("green_zombie", 0), 1);
    EXPECT_GT(save->GetTotalPlayMilliSec(), 0);
    // And into the chart's history of the last runs.
    EXPECT_EQ(gm::RecentRuns::Load(engine.GetPaths().dataDir).Distances(), std::vector<double>{1234.5});
}

TEST_F(ReviveScreenTest, TheRunEndsOnceWhetherThePlayerWaitsOrTapsEndRun)
{
    MakeServices();
    StartRun();
    Die();
    ASSERT_TRUE(FramesUntil([&] { return Screen().Countdown().Paused(); }, 200));
    Frames(5); // during the fade
    // Two taps, a direct ShowResults and the message's own wait make four ways to end the same
    // run. Only the first may book an attempt, a distance and a GameOver event.
    Screen().CancelButton2->OnClick.Invoke();
    Screen().CancelButton2->OnClick.Invoke();
    Screen().ShowResults();
    Frames(200); // past the end of the death message's wait
    EXPECT_EQ(save->GetAttempts(), 1);
    EXPECT_EQ(gm::RecentRuns::Load(engine.GetPaths().dataDir).Distances().size(), 1u);
    EXPECT_EQ(events.Count("GameOver"), 1);
    EXPECT_EQ(game->Status, Status::GameOver);
}

TEST_F(ReviveScreenTest, AnInterstitialShowsWhenOneIsDue)
{
    MakeServices();
    StartRun();
    Frames(160 * 30); // more than 150 s of game time since the app started
    Die();
    ASSERT_TRUE(WaitForRunEnd());
    const auto& shown = AdService().Shown();
    // Only the default placement is counted, so a rewarded advert could not stand in for the
    // interstitial.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string(gm::IAdService::kDefaultPlacement)), 1);
}

TEST_F(ReviveScreenTest, AnAdvertReviveCountsTheAdvertAndMayHandOverATierThreeWeapon)
{
    MakeServices();
    StartRun();
    Die();
    Screen().Choose(IndexOf(Kind::AdvertWeapon));
    EXPECT_TRUE(Screen().Countdown().Paused()) << "paused while the advert plays";
    EXPECT_EQ(SentCount("gravemaw_event_ad_shown"), 1);
    EXPECT_EQ(SentCount("gravemaw_event_player_revived"), 1) << "sent when the advert starts";
    // The outcome of the advert arrives in a later frame. Until then the countdown is paused and
    // the advert is not yet counted in the save.
    Frames(3);
    EXPECT_EQ(save->GetAdsPlayed(), 1);
    EXPECT_EQ(game->Status, Status::GameInProgress);
    ASSERT_NE(Hero(), nullptr);
    ASSERT_EQ(Hero()->weapons.size(), 1u);
    const std::string weapon = Hero()->weapons[0];
    // Either tier-3 weapon is accepted, because the test does not settle which one is handed over.
    EXPECT_TRUE(weapon == "Pistol_T3" || weapon == "Laser_T3") << weapon;
}

// An advert that started and then failed, was skipped or reported an error gave the screen's
// countdown back; the run still ends.
TEST_F(ReviveScreenTest, AFailedAdvertGivesTheCountdownBack)
{
    // Queues three outcomes, one for the advert chosen at each of the three deaths below.
    for (auto outcome : {gm::ScriptedAdService::Outcome::Failed, gm::ScriptedAdService::Outcome::Skipped,
                         gm::ScriptedAdService::Outcome::Error})
        AdService().Script(outcome);
    MakeServices();
    StartRun();
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        Die();
        Screen().Choose(IndexOf(Kind::Advert));
        ASSERT_TRUE(Screen().Countdown().Paused());
        Frames(3);
        EXPECT_FALSE(Screen().Countdown().Paused()) << "attempt " << attempt;
        EXPECT_EQ(game->Status, Status::LifeLost);
        // The save counts adverts watched to success, so none of the three outcomes may use up the
        // daily allowance.
        EXPECT_EQ(save->GetAdsPlayed(), 0);
        // A free revive, to try the next scripted outcome at the next death.
        if (attempt < 2)
            Screen().Choose(0);
    }
    EXPECT_TRUE(WaitForRunEnd());
    // Three deaths but one attempt: a revive continues the run, and only its ending is booked.
    EXPECT_EQ(save->GetAttempts(), 1);
}

TEST_F(ReviveScreenTest, ALateOrRepeatedAdvertSuccessRevivesOnce)
{
    // The advert starts but reports nothing by itself, which leaves the moment and the number of
    // results to the test.
    AdService().Script(gm::ScriptedAdService::Outcome::Never);
    MakeServices();
    StartRun();
    Die();
    Screen().Choose(IndexOf(Kind::Advert));
    Screen().Choose(IndexOf(Kind::Advert)); // a second tap while the first advert plays
    Frames(3);
    EXPECT_EQ(AdService().Shown().size(), 1u);
    // The service now reports success twice.
    AdService().InjectFinished(std::string(gm::AdManager::kRewardedReviveScreen), gm::ShowResult::Finished);
    // No frame runs between the two reports, so the second arrives before anything else could have
    // cleaned up after the first.
    AdService().InjectFinished(std::string(gm::AdManager::kRewardedReviveScreen), gm::ShowResult::Finished);
    Frames(3);
    EXPECT_EQ(LiveHeroes(), 1);
    EXPECT_EQ(save->GetAdsPlayed(), 1);
    EXPECT_EQ(game->Status, Status::GameInProgress);
}

TEST_F(ReviveScreenTest, AnAdvertSuccessAfterTheRunEndedChangesNothing)
{
    AdService().Script(gm::ScriptedAdService::Outcome::Never);
    MakeServices();
    StartRun();
    Die();
    Screen().Choose(IndexOf(Kind::Advert));
    // Ends the run at once while the advert is still open. Its success then belongs to a finished
    // run, so it brings no hero and is not counted.
    Screen().ShowResults();
    AdService().InjectFinished(std::string(gm::AdManager::kRewardedReviveScreen), gm::ShowResult::Finished);
    Frames(3);
    EXPECT_EQ(game->Status, Status::GameOver);
    EXPECT_EQ(LiveHeroes(), 0);
    EXPECT_EQ(save->GetAdsPlayed(), 0);
}

// Once the countdown is over, by waiting or by SKIP with under a second left, the option cards
// behind the death message take no tap: no revive, no advert, no revive event, and the run
// ends on time.
class ReviveLockTest : public ReviveScreenTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ReviveLockTest, OnceTheCountdownIsOverNoOptionCanBeTaken)
{
    // True takes the SKIP way, false waits the countdown out.
    const bool skip = GetParam();
    MakeServices();
    save->ModifyCoins(500);
    StartRun();
    Die();
    const std::vector<Kind> kinds = Kinds();
    // All four options must be there first. Otherwise the refusals below could come from missing
    // coins or adverts instead of the lock.
    ASSERT_EQ(kinds, (std::vector<Kind>{Kind::Use, Kind::Buy, Kind::Advert, Kind::AdvertWeapon}));
    if (skip)
    {
        ASSERT_TRUE(FramesUntil([&] { return Screen().Countdown().Timer() < 0.5f; }, 200));
        // No frame runs between this tap and the choices below, so the lock has to hold from the
        // tap itself and not from the frame that shows the death message.
        Screen().CancelButton->OnClick.Invoke();
    }
    else
    {
        ASSERT_TRUE(FramesUntil([&] { return Screen().DeathTextBg->GetGameObject().ActiveSelf(); }, 200));
        // The buttons are checked only on this way, where the death message is already up.
        for (const auto& option : Screen().Options())
            EXPECT_FALSE(option.View->GetComponent<gm::ui::Button>()->IsInteractable());
    }
    const int revived = SentCount("gravemaw_event_player_revived");
    // Choose is called directly, past the buttons, so the screen itself has to refuse and not just
    // its disabled cards.
    for (size_t i = 0; i < kinds.size(); ++i)
        Screen().Choose(i);
    EXPECT_TRUE(AdService().Shown().empty());
    EXPECT_EQ(SentCount("gravemaw_event_player_revived"), revived);
    EXPECT_EQ(Screen().FreeRevives, gm::ReviveScreen::kFreeRevives);
    EXPECT_EQ(save->GetCoins(), 500);
    EXPECT_EQ(LiveHeroes(), 0);
    EXPECT_TRUE(WaitForRunEnd(200));
}
INSTANTIATE_TEST_SUITE_P(WaitedOrSkipped, ReviveLockTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Skipped" : "Waited"; });

// An advert that started before the death message is watched to its end before the run ends.
TEST_F(ReviveScreenTest, TheDeathMessageWaitsForAnAdvertStillPlaying)
{
    AdService().Script(gm::ScriptedAdService::Outcome::Never);
    MakeServices();
    StartRun();
    Die();
    Screen().Choose(IndexOf(Kind::Advert));
    ASSERT_EQ(AdService().Shown().size(), 1u);
    // Called directly because the countdown stands still while an advert plays and would not bring
    // up the message by itself.
    Screen().ShowDeathText();
    Frames(200); // well past the message's 3 s
    EXPECT_EQ(game->Status, Status::LifeLost);
    AdService().InjectFinished(std::string(gm::AdManager::kRewardedReviveScreen), gm::ShowResult::Skipped);
    // Five frames are far less than the message's 3 s: the wait already served is not started
    // again when the advert closes.
    EXPECT_TRUE(WaitForRunEnd(5));
    EXPECT_EQ(save->GetAttempts(), 1);
    EXPECT_EQ(LiveHeroes(), 0);
}

TEST_F(ReviveScreenTest, WithoutAReviveItemTheRunStillEndsWithTheCountdown)
{
    auto catalogue = Catalogue();
    // Works on a copy of the catalogue with the revive taken out. Without that item not even the
    // free revives and adverts are offered, but the death text and the countdown must work all the
    // same.
    std::erase_if(catalogue, [](const gm::StoreItem& i) { return i.Boost == Boost::Revive; });
    MakeServices(catalogue);
    StartRun();
    Die();
    EXPECT_TRUE(Kinds().empty());
    EXPECT_FALSE(DeathText().empty());
    EXPECT_TRUE(WaitForRunEnd());
}
} // namespace
} // namespace runend_test
