// The countdown of the offer screens: its text, its fill, pausing and cancelling.
#include "economy/OfferCountdown.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace gm
{
namespace
{
class OfferCountdownTest : public EngineTest
{
protected:
    // These initialisers already use the scene, which works because the base fixture is
    // constructed before the members.
    ui::Text& text = scene().CreateObject("Text").AddComponent<ui::Text>();
    ui::Image& fill = scene().CreateObject("Fill").AddComponent<ui::Image>();
};

TEST_F(OfferCountdownTest, ShowsTheSecondsLeftWithOneDecimalAndZeroOnceOver)
{
    struct Case
    {
        float elapsed;
        const char* text;
    };
    // 0.75 s leaves 4.25, shown as 4.3, so a half rounds up. At exactly zero the text keeps its
    // decimal, and past zero it is a bare "0". The fill is not clamped: 5.1 s gives -0.02.
    for (const Case& c :
         {Case{0.0f, "5.0"}, Case{0.75f, "4.3"}, Case{4.96f, "0.0"}, Case{5.0f, "0.0"}, Case{5.1f, "0"}})
    {
        OfferCountdown countdown;
        countdown.Reset(5.0f);
        countdown.Tick(c.elapsed);
        countdown.Show(&text, &fill);
        EXPECT_EQ(text.GetText(), c.text) << c.elapsed;
        EXPECT_FLOAT_EQ(fill.FillAmount, (5.0f - c.elapsed) / 5.0f);
        EXPECT_EQ(countdown.Expired(), c.elapsed >= 5.0f);
    }
}

TEST_F(OfferCountdownTest, APausedCountdownStandsStill)
{
    OfferCountdown countdown;
    countdown.Reset(5.0f);
    countdown.SetPaused(true);
    // Time that passes during a pause is dropped, not saved up for later. Tick returns whether the
    // countdown has run out.
    EXPECT_FALSE(countdown.Tick(10.0f));
    EXPECT_FLOAT_EQ(countdown.Timer(), 5.0f);
    countdown.SetPaused(false);
    EXPECT_TRUE(countdown.Tick(10.0f));
}

TEST_F(OfferCountdownTest, CancelTakesASecondOffOrEndsItOnTheNextTick)
{
    // With more than a second left, one second comes off. Otherwise 0.01 s remains instead of
    // zero, so the end is still reported by a Tick.
    for (auto [left, after] : {std::pair{3.0f, 2.0f}, {1.5f, 0.5f}, {1.0f, 0.01f}, {0.5f, 0.01f}})
    {
        OfferCountdown countdown;
        countdown.Reset(5.0f);
        countdown.Tick(5.0f - left);
        countdown.Cancel();
        EXPECT_FLOAT_EQ(countdown.Timer(), after) << left;
    }
    OfferCountdown countdown;
    countdown.Reset(5.0f);
    // This leaves 0.8 s, which Cancel cuts to 0.01, less than one frame of 1/30 s.
    countdown.Tick(4.2f);
    countdown.Cancel();
    EXPECT_FALSE(countdown.Expired());
    EXPECT_TRUE(countdown.Tick(1.0f / 30.0f));
}
} // namespace
} // namespace gm
