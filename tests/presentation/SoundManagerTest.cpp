/*
 * Exercises how the sound manager turns a PlaySound request into a source, and when it refuses
 * one. Each test runs on a shared audio fixture, advances the engine frame by frame and then looks
 * at the returned handle, the number of live "TempAudio" objects and the engine's object count.
 * One-shot sources end after the clip length and their objects are kept for the next effect, while
 * looping ones last until they are stopped or destroyed. The last test goes through the button and
 * panel components, which have to be heard even while the run is paused.
 */
#include "AudioFixture.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "presentation/ButtonTapSound.h"
#include "presentation/OnEnableSound.h"
#include "run/GameManager.h"

namespace
{
using gm::GameManager;
using Status = GameManager::GameStatus;

class SoundManagerTest : public AudioTest
{
};

// Each row sets the run state and the manager's pause switch, then asks for the same clip. A
// paused status or a dying hero drops the sound, unless the request ignores the rule or the rule
// is switched off.
TEST_F(SoundManagerTest, PauseRuleDropsGameplaySoundsButNotTheOnesThatIgnoreIt)
{
    const struct
    {
        const char* what;
        bool run; // a GameManager exists
        Status status;
        bool dying;
        bool panelPaused;
        bool muteOnPause;
        bool ignore;
        bool plays;
    } cases[] = {
        {"menu, no run state", false, Status::BeforeGameStart, false, false, true, false, true},
        {"run in progress", true, Status::GameInProgress, false, false, true, false, true},
        {"paused run", true, Status::Paused, false, false, true, false, false},
        {"paused run, button tap", true, Status::Paused, false, false, true, true, true},
        {"hero dying", true, Status::GameInProgress, true, false, true, false, false},
        {"hero dying, button tap", true, Status::GameInProgress, true, false, true, true, true},
        {"paused run, rule switched off", true, Status::Paused, false, false, false, false, true},
        {"panel up (not a pause of the run)", true, Status::GameInProgress, false, true, true, false, true},
    };
    // Stays null through the first row, which covers the case without a run. Once created, the
    // manager lives on for the later rows, so a row without a run has to come before those with
    // one.
    GameManager* game = nullptr;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.run && !game)
            game = &scene().CreateObject("GameManager").AddComponent<GameManager>();
        if (game)
        {
            // Every row writes all three fields again, because the rows share one GameManager and
            // would otherwise inherit the previous state.
            game->Status = c.status;
            game->MovingPausedDying = c.dying;
            game->MovingPaused = c.panelPaused;
        }
        Sound().MuteSfxOnPause = c.muteOnPause;
        // No frames pass between rows, so sources from earlier rows are still there. Comparing
        // with the count taken just before the call isolates this row's effect.
        const int before = Count("TempAudio");
        const gm::Handle<gm::AudioSource> source =
            Sound().PlaySound(&shortClip, gm::Vec3(1, 2, 0), false, c.ignore);
        EXPECT_EQ(static_cast<bool>(source), c.plays);
        EXPECT_EQ(Count("TempAudio") - before, c.plays ? 1 : 0);
        if (source)
        {
            EXPECT_TRUE(source->IsPlaying());
            EXPECT_EQ(source->GetTransform().Position(), gm::Vec3(1, 2, 0));
            EXPECT_FLOAT_EQ(source->Volume, Sound().SfxVolume);
            EXPECT_EQ(source->OutputAudioMixerGroup, nullptr);
        }
    }
}

TEST_F(SoundManagerTest, WithEffectsOffOrNoClipNothingIsMade)
{
    Sound().SfxOff();
    // The last argument exempts the request from the pause rule, so a refusal here comes from the
    // effects switch. The next line asks for a loop, which must be refused and must not be
    // registered either.
    EXPECT_FALSE(Sound().PlaySound(&shortClip, gm::Vec3(0), false, true));
    EXPECT_FALSE(Sound().PlaySound(&shortClip, gm::Vec3(0), true, true));
    Sound().SfxOn();
    EXPECT_FALSE(Sound().PlaySound(nullptr, gm::Vec3(0), false, true));
    EXPECT_EQ(Count("TempAudio"), 0);
    EXPECT_EQ(Sound().LoopingSoundCount(), 0u);
}

TEST_F(SoundManagerTest, OneShotObjectIsGoneAfterTheClipLengthEvenWhileTimeIsStopped)
{
    // Sound runs on through the player's pause (time scale 0), so a tap's object must not
    // wait for game time to move again.
    for (const float timeScale : {1.0f, 0.0f})
    {
        SCOPED_TRACE(timeScale);
        engine.GetTime().SetTimeScale(timeScale);
        const gm::Handle<gm::AudioSource> source = Sound().PlaySound(&shortClip, gm::Vec3(0), false, true);
        ASSERT_TRUE(source);
        // A default frame lasts 1/30 s, so 12 frames stop short of the clip's end and 16 go past
        // it.
        Frames(12); // 0.4 s of a 0.5 s clip
        ASSERT_TRUE(source);
        EXPECT_TRUE(source->IsPlaying());
        Frames(4); // 0.53 s
        // An empty handle means the effect is over, not that its object was destroyed: the object
        // may be waiting for reuse.
        EXPECT_FALSE(source);
        EXPECT_EQ(Count("TempAudio"), 0);
    }
}

TEST_F(SoundManagerTest, AFinishedOneShotObjectServesTheNextEffectAsNew)
{
    gm::Handle<gm::AudioSource> first = Sound().PlaySound(&shortClip, gm::Vec3(1, 0, 0), false, true);
    ASSERT_TRUE(first);
    // What a caller may do to the source it was given must not carry over.
    first->Mute = true;
    first->Pitch = 2.0f;
    first->Volume = 0.1f;
    // The handle empties when the effect ends, so the raw pointer is kept to recognise the object
    // later.
    gm::AudioSource* used = first.Get();
    Frames(16); // past the 0.5 s clip
    ASSERT_FALSE(first);
    // Taken after the first effect has ended, so the idle object is already included and reuse
    // must leave the number unchanged.
    const std::size_t objects = engine.ObjectCount();

    const gm::Handle<gm::AudioSource> second = Sound().PlaySound(&longClip, gm::Vec3(2, 0, 0), false, true);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.Get(), used) << "the idle object is taken";
    EXPECT_EQ(engine.ObjectCount(), objects);
    EXPECT_FALSE(first) << "the earlier effect's handle stays empty";
    // An idle object is not counted under this name, so the reused one counts as a single live
    // effect.
    EXPECT_EQ(Count("TempAudio"), 1);
    EXPECT_TRUE(second->IsPlaying());
    // From here on each setting changed on the first source, and the clip and position of its
    // request, must have been set anew for the second.
    EXPECT_EQ(second->Clip, &longClip);
    EXPECT_EQ(second->GetTransform().Position(), gm::Vec3(2, 0, 0));
    EXPECT_FALSE(second->Mute);
    EXPECT_FLOAT_EQ(second->Pitch, 1.0f);
    EXPECT_FLOAT_EQ(second->Volume, Sound().SfxVolume);
    EXPECT_FALSE(second->Loop);

    // Two at once: the idle one and a new one.
    EXPECT_TRUE(Sound().PlaySound(&shortClip, gm::Vec3(0), false, true));
    EXPECT_EQ(Count("TempAudio"), 2);
    EXPECT_EQ(engine.ObjectCount(), objects + 1);
}

// A moan cut short when its zombie dies: the object goes back to the idle ones, so the next
// effect does not build a new one, and the routine that would have returned it later does
// not return it twice.
TEST_F(SoundManagerTest, AOneShotCutShortIsReusedAndNotReturnedTwice)
{
    gm::Handle<gm::AudioSource> moan = Sound().PlaySound(&shortClip, gm::Vec3(0), false, false);
    ASSERT_TRUE(moan);
    // Needed below to look at the source after StopOneShot has emptied the handle. This works
    // because the object is kept.
    gm::AudioSource* used = moan.Get();
    const std::size_t objects = engine.ObjectCount();
    Sound().StopOneShot(moan);
    EXPECT_FALSE(moan) << "the cut effect reads gone";
    EXPECT_FALSE(used->IsPlaying());
    // Gives a deferred destruction time to happen, so the unchanged object count shows that the
    // object was really kept.
    Frames(2);
    EXPECT_EQ(engine.ObjectCount(), objects) << "kept, not destroyed";

    const gm::Handle<gm::AudioSource> next = Sound().PlaySound(&longClip, gm::Vec3(0), false, false);
    ASSERT_TRUE(next);
    EXPECT_EQ(next.Get(), used);
    // The first effect began 22 frames ago, about 0.73 s, so its own return time has passed. The
    // second has played 20 frames, about 0.67 s.
    Frames(20); // past the cut effect's 0.5 s, not the new one's 2 s: the old routine finds nothing
    ASSERT_TRUE(next) << "the second effect still plays its own length";
    EXPECT_TRUE(next->IsPlaying());
    // Had the old routine put the object back among the idle ones, this request would be handed
    // the object that is still playing.
    const gm::Handle<gm::AudioSource> third = Sound().PlaySound(&shortClip, gm::Vec3(0), false, false);
    EXPECT_NE(third.Get(), used) << "one object never serves two effects at once";
}

TEST_F(SoundManagerTest, LoopingSoundPlaysUntilStopped)
{
    // Two loops run side by side so that stopping one can be shown to leave the other playing and
    // registered.
    const gm::Handle<gm::AudioSource> loop = Sound().PlaySound(&shortClip, gm::Vec3(0), true, false);
    const gm::Handle<gm::AudioSource> other = Sound().PlaySound(&shortClip, gm::Vec3(0), true, false);
    ASSERT_TRUE(loop && other);
    Frames(90); // six times the clip
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_EQ(Sound().LoopingSoundCount(), 2u);

    Sound().StopLoopingSound(loop);
    // The stopped loop's handle is checked after a frame, which lets its object be removed.
    Frames(1);
    EXPECT_FALSE(loop);
    ASSERT_TRUE(other);
    EXPECT_EQ(Sound().LoopingSoundCount(), 1u);
    EXPECT_EQ(Count("TempAudio"), 1);
}

TEST_F(SoundManagerTest, SwitchingEffectsOffMutesTheLoopsStillPlaying)
{
    const gm::Handle<gm::AudioSource> loop = Sound().PlaySound(&shortClip, gm::Vec3(0), true, false);
    const gm::Handle<gm::AudioSource> gone = Sound().PlaySound(&shortClip, gm::Vec3(0), true, false);
    ASSERT_TRUE(loop && gone);
    // Destroys one loop behind the manager's back. Its handle is now empty, and switching effects
    // off and on has to step over it.
    scene().Destroy(gone->GetGameObject());
    Frames(1);

    Sound().SfxOff();
    EXPECT_TRUE(loop->Mute);
    // Muting leaves the loop running, so it can be heard again after SfxOn without being
    // restarted.
    EXPECT_TRUE(loop->IsPlaying());
    Sound().SfxOn();
    EXPECT_FALSE(loop->Mute);
    // The destroyed loop no longer counts, although StopLoopingSound was not called for it.
    EXPECT_EQ(Sound().LoopingSoundCount(), 1u);
}

TEST_F(SoundManagerTest, TapAndAppearanceSoundsPlayOverAPausedRun)
{
    auto& game = scene().CreateObject("GameManager").AddComponent<GameManager>();
    // In this state an ordinary effect is refused, so anything heard below got through by ignoring
    // the pause rule.
    game.Status = Status::Paused;

    gm::GameObject& buttonObject = scene().CreateObject("PauseButton");
    auto& button = buttonObject.AddComponent<gm::ui::Button>();
    buttonObject.AddConfigured<gm::ButtonTapSound>([&](gm::ButtonTapSound& t) { t.TapSound = &shortClip; });
    button.OnClick.Invoke();
    // Both taps fall in the same frame, so the first source is still busy and the second tap needs
    // its own object.
    button.OnClick.Invoke();
    EXPECT_EQ(Count("TempAudio"), 2);

    gm::GameObject& panel = scene().CreateObject("Panel");
    // The clip is set in the callback, before the component is enabled. It is therefore in place
    // for the sound that plays as soon as the component is added.
    panel.AddConfigured<gm::OnEnableSound>([&](gm::OnEnableSound& s) { s.EnableSound = &shortClip; });
    EXPECT_EQ(Count("TempAudio"), 3);
    panel.SetActive(false);
    // Being shown again plays the sound once more; being hidden adds nothing.
    panel.SetActive(true);
    EXPECT_EQ(Count("TempAudio"), 4);

    // A gameplay sound at the same moment is dropped.
    EXPECT_FALSE(Sound().PlaySound(&shortClip, gm::Vec3(0), false, false));
    EXPECT_EQ(Count("TempAudio"), 4);
}
} // namespace
