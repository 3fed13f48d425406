#include "platform/ui/ScreenFader.h"

#include "UiFixture.h"
#include "platform/ui/Image.h"

namespace
{
using Log = std::vector<std::string>;
using gm::ui::ScreenFader;

class ScreenFaderTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Record(Box("button", {800, 400, 300, 200}));
        // Laid over the whole screen, after the button, so it is drawn on top of it.
        gm::GameObject& cover = Box("Fader", {0, 0, 1920, 1080});
        image = &cover.AddComponent<gm::ui::Image>();
        image->Color = gm::Color::Black().WithAlpha(0.0f);
        fader = &cover.AddComponent<ScreenFader>();
    }
    gm::ui::Image* image = nullptr;
    ScreenFader* fader = nullptr;
};

TEST_F(ScreenFaderTest, TapsPassThroughAtAnyAlpha)
{
    for (float alpha : {0.0f, 0.5f, 1.0f})
    {
        fader->FadeToAlpha(alpha, 0.0f, ScreenFader::TimeBase::Unscaled);
        EXPECT_EQ(image->Color.a, alpha);
        log.clear();
        Tap({900, 500});
        EXPECT_EQ(log, (Log{"button down", "button up", "button click"})) << alpha;
    }
    // Even an image set to catch pointers is kept from it once the fader runs.
    image->RaycastTarget = true;
    fader->FadeTo(gm::Color::Black(), 1.0f, ScreenFader::TimeBase::Scaled);
    log.clear();
    Tap({900, 500});
    EXPECT_EQ(log, (Log{"button down", "button up", "button click"}));
}

TEST_F(ScreenFaderTest, FadeArrivesAtTheTimeAskedOnItsTimeBase)
{
    for (const auto time : {ScreenFader::TimeBase::Scaled, ScreenFader::TimeBase::Unscaled})
    {
        image->Color = gm::Color::Black().WithAlpha(0.0f);
        fader->FadeTo(gm::Color::Black(), 1.0f, time);
        Frames(15);
        EXPECT_NEAR(image->Color.a, 0.5f, 1e-3f);
        EXPECT_TRUE(fader->IsFading());
        Frames(15);
        EXPECT_EQ(image->Color.a, 1.0f);
        EXPECT_FALSE(fader->IsFading());
    }

    // Time scale 0 holds a scaled fade but not an unscaled one.
    engine.GetTime().SetTimeScale(0.0f);
    fader->FadeToAlpha(0.0f, 1.0f, ScreenFader::TimeBase::Scaled);
    Frames(30);
    EXPECT_EQ(image->Color.a, 1.0f);
    EXPECT_TRUE(fader->IsFading());
    fader->FadeToAlpha(0.0f, 1.0f, ScreenFader::TimeBase::Unscaled);
    Frames(30);
    EXPECT_EQ(image->Color.a, 0.0f);
    EXPECT_FALSE(fader->IsFading());

    // At half speed a scaled fade takes twice as long.
    engine.GetTime().SetTimeScale(0.5f);
    fader->FadeToAlpha(1.0f, 1.0f, ScreenFader::TimeBase::Scaled);
    Frames(30);
    EXPECT_NEAR(image->Color.a, 0.5f, 1e-3f);
    Frames(30);
    EXPECT_EQ(image->Color.a, 1.0f);
}
} // namespace
