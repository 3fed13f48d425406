// The desktop advert services: answers always a frame later, the four switches, and the
// overlay's countdown, Skip and Close worked with a real tap.
#include "../ui/UiFixture.h"
#include "platform/services/OverlayAdService.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ScriptedAdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace gm
{
namespace
{
// Writes every callback down as one line of text, so a single comparison checks which calls came,
// in what order and for which placement. The error's own text is left out of the log.
struct Heard : IAdListener
{
    std::vector<std::string> log;
    void OnAdReady(std::string_view p) override { log.push_back("ready " + std::string(p)); }
    void OnAdStarted(std::string_view p) override { log.push_back("started " + std::string(p)); }
    void OnAdFinished(std::string_view p, ShowResult r) override
    {
        log.push_back("finished " + std::string(p) + " " + std::string(ShowResultName(r)));
    }
    void OnAdError(std::string_view) override { log.push_back("error"); }
};
using Log = std::vector<std::string>;

// Each mode is followed from Initialize to the listener. NotReady gives an error without a start,
// Fail starts and then gives an error, and Off still answers although it never counts as
// initialised. A caller waiting for an answer is therefore not left hanging in any of the four.
TEST(ScriptedAdService, AnswersOnTheNextUpdateAndKeepsToItsSwitch)
{
    struct Case
    {
        AdSandboxMode mode;
        bool initialised, ready;
        Log heard;
    };
    const Case cases[] = {
        {AdSandboxMode::Ok,
         true,
         true,
         {"started RewardedBoostScreen", "finished RewardedBoostScreen Finished"}},
        {AdSandboxMode::NotReady, true, false, {"error"}},
        {AdSandboxMode::Fail, true, true, {"started RewardedBoostScreen", "error"}},
        {AdSandboxMode::Off, false, false, {"error"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(AdSandboxModeName(c.mode)));
        ScriptedAdService service(c.mode);
        Heard heard;
        service.AddListener(heard);
        service.Initialize("1234567", false);
        EXPECT_EQ(service.IsInitialized(), c.initialised);
        EXPECT_EQ(service.IsReady("RewardedBoostScreen"), c.ready);
        service.Show("RewardedBoostScreen");
        EXPECT_TRUE(heard.log.empty()) << "nothing is told inside Show";
        // A step of zero seconds is enough: the answer waits for the next Update, not for time to
        // pass. Start and outcome both arrive in this one call.
        service.Update(0.0f);
        EXPECT_EQ(heard.log, c.heard);
    }
}

// Puts an overlay service into the engine, so the engine's frames run its countdown and taps reach
// its buttons through the ordinary UI.
class OverlayAdTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        auto overlay = std::make_unique<OverlayAdService>(engine, AdSandboxMode::Ok);
        overlay->AddListener(heard);
        overlay->Initialize("", false);
        // The pointer is kept before ownership moves to the engine. It is valid only while the
        // engine keeps this service.
        service = overlay.get();
        engine.Services().SetAds(std::move(overlay));
    }
    // Frames of real time; the service is pumped by the engine.
    void Wait(float seconds)
    {
        // Time goes by in whole steps of a tenth of a second, so a wait can run slightly over:
        // 0.25 would take three frames, or 0.3 seconds.
        for (float t = 0.0f; t < seconds; t += 0.1f)
            Frames(1, 0.1f);
    }
    // Passes over objects that are inactive or about to be destroyed, so null means that nothing
    // of that name is in use, even if such an object still exists.
    gm::GameObject* Find(const char* name)
    {
        for (const auto& o : engine.Objects())
            if (!o->IsDestroyPending() && o->Name() == name && o->ActiveInHierarchy())
                return o.get();
        return nullptr;
    }
    gm::Vec2 CentreOf(const char* name)
    {
        gm::GameObject* o = Find(name);
        EXPECT_NE(o, nullptr) << name;
        const gm::Rect r = o->GetComponent<gm::ui::RectTransform>()->CanvasRect();
        return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }

    OverlayAdService* service = nullptr;
    Heard heard;
};

TEST_F(OverlayAdTest, ARewardedAdvertClosesOnlyAfterItsCountdownAndSkipSkips)
{
    service->Show("RewardedReviveScreen");
    ASSERT_TRUE(service->IsShowing());
    EXPECT_FLOAT_EQ(service->SecondsLeft(), OverlayAdService::kRewardedSeconds);
    EXPECT_EQ(Find("CloseButton"), nullptr);
    // Closing is refused while the countdown runs, from code as well as by the absence of the
    // button.
    EXPECT_FALSE(service->Close());
    // Four seconds in, the countdown must still be running; the 1.2 seconds waited below carry it
    // past the end.
    Wait(4.0f);
    EXPECT_EQ(heard.log, (Log{"started RewardedReviveScreen"}));
    EXPECT_EQ(Find("CloseButton"), nullptr);
    Wait(1.2f);
    Tap(CentreOf("CloseButton"));
    Frames(1);
    EXPECT_EQ(heard.log, (Log{"started RewardedReviveScreen", "finished RewardedReviveScreen Finished"}));
    EXPECT_FALSE(service->IsShowing());
    // The advert already counts as over; its objects get one more frame to go before they are
    // looked for.
    Frames(1);
    EXPECT_EQ(Find("AdvertOverlay"), nullptr);

    heard.log.clear();
    service->Show("RewardedBoostScreen");
    Frames(1);
    // Skip is tapped after a single frame, long before the countdown could end, and the result is
    // reported as Skipped instead of Finished.
    Tap(CentreOf("SkipButton"));
    Frames(1);
    EXPECT_EQ(heard.log, (Log{"started RewardedBoostScreen", "finished RewardedBoostScreen Skipped"}));
}

// The overlay speaks to the player: no placement id reaches the screen.
TEST_F(OverlayAdTest, TheOverlayShowsNoPlacementId)
{
    for (const std::string placement : {"RewardedReviveScreen", ""})
    {
        service->Show(placement);
        Frames(1);
        // Proves that at least one text was looked at. Without it the checks in the loop would
        // pass on an overlay with no text at all.
        bool any = false;
        for (const auto& o : engine.Objects())
            if (const auto* text = o->GetComponent<gm::ui::Text>(); text && o->ActiveInHierarchy())
            {
                any = true;
                EXPECT_EQ(text->GetText().find("RewardedReviveScreen"), std::string::npos) << text->GetText();
                // Compares the whole text, not a part of it, so a longer sentence that happens to
                // contain the default id still passes.
                EXPECT_NE(text->GetText(), gm::IAdService::kDefaultPlacement);
            }
        EXPECT_TRUE(any);
        // Waits out the countdown so that Close is accepted, then gives the overlay two frames to
        // go before the next placement is shown.
        Wait(6.0f);
        service->Close();
        Frames(2);
    }
}

TEST_F(OverlayAdTest, AnInterstitialCountsThreeSecondsAndFailModeGivesAnErrorOnceStarted)
{
    // With no placement given the default one is used, which the log below shows as "video".
    service->Show();
    EXPECT_FLOAT_EQ(service->SecondsLeft(), OverlayAdService::kInterstitialSeconds);
    Wait(3.1f);
    EXPECT_TRUE(service->Close());
    Frames(1);
    EXPECT_EQ(heard.log, (Log{"started video", "finished video Finished"}));

    heard.log.clear();
    service->SetMode(AdSandboxMode::Fail);
    service->Show("RewardedReviveScreen");
    // Well short of the rewarded countdown, so the failure itself must end the advert: nothing
    // here calls Close, yet the overlay is no longer showing.
    Wait(1.5f);
    EXPECT_EQ(heard.log, (Log{"started RewardedReviveScreen", "error"}));
    EXPECT_FALSE(service->IsShowing());
}
} // namespace
} // namespace gm
