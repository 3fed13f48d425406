// The cards of the platform's services (an advert, the store dialog, the sign-in prompt) over
// the real game scene: the run under a card takes no keys and does not move on, its panels'
// countdowns stand still, and when the card's own button closes it the run goes on from where
// it was.
#include "economy/IAPCoinProduct.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/DialogPurchaseService.h"
#include "platform/services/FolderGameServices.h"
#include "platform/services/OverlayAdService.h"
#include "platform/services/PlatformServices.h"
#include "player/Player.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "runend/ReviveScreen.h"
#include "scenes/GameScene.h"
#include "scenes/StoreCatalogue.h"
#include "support/EngineFixture.h"

#include <functional>

namespace
{
using Status = gm::GameManager::GameStatus;

class ServiceCardTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // The desktop services, installed before the scene as the app does.
        gm::PlatformServices& services = engine.Services();
        const auto& data = engine.GetPaths().dataDir;
        auto ads = std::make_unique<gm::OverlayAdService>(engine, gm::AdSandboxMode::Ok);
        auto purchases = std::make_unique<gm::DialogPurchaseService>(
            engine, engine.Clock(), data / "purchases.pending.json", gm::StoreCatalogue::SandboxPrices());
        auto cloud = std::make_unique<gm::FolderGameServices>(engine, engine.Clock(), data / "cloud");
        _ads = ads.get();
        _purchases = purchases.get();
        _cloud = cloud.get();
        services.SetAds(std::move(ads));
        services.SetPurchases(std::move(purchases));
        services.SetGameServices(std::move(cloud));
        gm::RegisterScenes(engine.Scenes());
        engine.Scenes().BuildNow(gm::kGameSceneName);
    }

    gm::GameManager& Game() { return *gm::GameManager::Registered(); }
    gm::LevelManager& Level() { return *gm::LevelManager::Registered(); }
    gm::Player& Hero() { return *static_cast<gm::Player*>(Level().CurrentPlayableCharacters[0].Get()); }
    bool CardUp() { return engine.Services().CardUp(); }

    // Presses and releases a named button (Space is "Left"), then steps `frames` frames.
    void Key(std::string_view button, int frames)
    {
        gm::ScriptedInput keys;
        const uint64_t now = engine.GetTime().FrameCount();
        keys.Press(now + 1, button);
        keys.Release(now + 20, button);
        engine.GetInput().SetBackend(&keys);
        Frames(frames);
        engine.GetInput().SetBackend(nullptr);
    }
    // A tap of the card's button at `at` (screen pixels from the bottom left).
    void Tap(gm::Vec2 at)
    {
        gm::ScriptedInput tap;
        const uint64_t now = engine.GetTime().FrameCount();
        tap.SetTouches(now + 1, {gm::Touch{0, at, gm::Vec2(0), gm::TouchPhase::Began}});
        tap.SetTouches(now + 2, {gm::Touch{0, at, gm::Vec2(0), gm::TouchPhase::Ended}});
        engine.GetInput().SetBackend(&tap);
        Frames(3);
        engine.GetInput().SetBackend(nullptr);
    }
    void SkipAdvert()
    {
        Tap(gm::Vec2(740, 330));
        ASSERT_FALSE(CardUp()) << "the advert's Skip closes it";
    }

    gm::OverlayAdService* _ads = nullptr;
    gm::DialogPurchaseService* _purchases = nullptr;
    gm::FolderGameServices* _cloud = nullptr;
};

TEST_F(ServiceCardTest, ARunUnderACardTakesNoKeysAndStandsStillUntilTheCardsButtonClosesIt)
{
    struct Card
    {
        const char* name;
        std::function<void()> open;
        gm::Vec2 closeButton;
    };
    const Card cards[] = {
        {"advert", [&] { _ads->Show(); }, {740, 330}},
        {"store dialog",
         [&] { _purchases->Buy(gm::StoreCatalogue::CoinPacks().front().ProductId); },
         {1300, 370}},
        {"sign-in prompt", [&] { _cloud->Authenticate(false, [](gm::SignInStatus) {}); }, {1180, 400}},
    };
    Frames(150);
    ASSERT_EQ(Game().Status, Status::GameInProgress);
    for (const Card& card : cards)
    {
        SCOPED_TRACE(card.name);
        card.open();
        ASSERT_TRUE(CardUp());
        const float now = engine.GetTime().Now(), distance = Level().DistanceTraveled,
                    timeLeft = Game().TimeLeft, points = Game().Points;
        const gm::Vec3 hero = Hero().GetTransform().Position();
        Key("Left", 90); // a lift held behind the card for 20 frames, then three seconds
        EXPECT_TRUE(CardUp());
        EXPECT_EQ(engine.GetTime().Now(), now) << "game time stands still";
        EXPECT_EQ(Level().DistanceTraveled, distance);
        EXPECT_EQ(Game().TimeLeft, timeLeft);
        EXPECT_EQ(Game().Points, points);
        EXPECT_EQ(Hero().GetTransform().Position(), hero) << "the lift never reached the hero";
        EXPECT_EQ(Game().Status, Status::GameInProgress);

        Tap(card.closeButton);
        EXPECT_FALSE(CardUp()) << "the card's own button still works";
        Frames(30);
        EXPECT_GT(engine.GetTime().Now(), now + 0.9f) << "the run goes on";
        EXPECT_GT(Level().DistanceTraveled, distance);
        EXPECT_NEAR(Hero().GetTransform().Position().y, hero.y, 0.05f) << "no lift left over";
    }
}

// The panels of a run's end and start each wait behind an advert: the revive countdown, the
// result panel's continue key and the boost panel's countdown.
TEST_F(ServiceCardTest, TheReviveAndBoostCountdownsAndTheResultsContinueWaitBehindAnAdvert)
{
    Frames(150);
    Game().ChangeTimeLeft(-1000.0f); // the infection takes the robot
    for (int i = 0; i < 200 && Game().Status != Status::LifeLost; ++i)
        Frames(1);
    ASSERT_EQ(Game().Status, Status::LifeLost);
    gm::GameObject* reviveObject = scene().Find("ReviveScreen");
    ASSERT_NE(reviveObject, nullptr);
    const gm::ReviveScreen* revive = reviveObject->GetComponent<gm::ReviveScreen>();
    ASSERT_NE(revive, nullptr);
    Frames(15);
    _ads->Show();
    const float countdown = revive->Countdown().Timer();
    Frames(30 * 12); // longer than the countdown, the death message and its wait
    EXPECT_EQ(revive->Countdown().Timer(), countdown);
    EXPECT_EQ(Game().Status, Status::LifeLost);
    EXPECT_TRUE(reviveObject->ActiveInHierarchy());
    SkipAdvert();
    for (int i = 0; i < 30 * 12 && Game().Status != Status::GameOver; ++i)
        Frames(1);
    ASSERT_EQ(Game().Status, Status::GameOver) << "after the advert the countdown runs out";

    gm::GameManager* ended = &Game();
    _ads->Show();
    Key("Left", 60); // Space continues from the results, but not behind a card
    ASSERT_EQ(gm::GameManager::Registered(), ended) << "the scene was not loaded again";
    EXPECT_EQ(ended->Status, Status::GameOver);
    EXPECT_TRUE(scene().Find("GameOverScreen")->ActiveInHierarchy());
    SkipAdvert();
    Key("Left", 45);
    ASSERT_NE(gm::GameManager::Registered(), ended) << "without a card Space starts the next run";

    // With a finished run in the save the new run waits for the boost panel's countdown.
    gm::GameObject* boosts = scene().Find("BoostPanel");
    ASSERT_NE(boosts, nullptr);
    ASSERT_TRUE(boosts->ActiveInHierarchy());
    _ads->Show();
    Frames(30 * 8);
    EXPECT_EQ(Game().Status, Status::BeforeGameStart);
    EXPECT_TRUE(boosts->ActiveInHierarchy());
    SkipAdvert();
    Frames(30 * 5 + 1);
    EXPECT_EQ(Game().Status, Status::GameInProgress);
    EXPECT_FALSE(boosts->ActiveInHierarchy());
}
} // namespace
