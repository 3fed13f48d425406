/*
 * Plays clips on a backend that makes no sound and checks what it reports about its voices. The
 * backend asks for the time through a callback, so a test advances playback by setting the clock,
 * with no waiting and no update call. Extra plays are mixed in because a play is also when
 * finished voices are dropped, which must not disturb the others.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <vector>

using namespace gm;

namespace
{
// A backend on a clock the test sets, with clips of one and of two seconds.
class NullAudioBackendTest : public ::testing::Test
{
protected:
    // Declared before the backend, so it already holds 0 if the backend reads the clock while it
    // is being built.
    double now = 0.0;
    NullAudioBackend backend{[this] { return now; }};
    AudioClip second{"second", 100, std::vector<float>(100, 0.1f)};
    AudioClip twoSeconds{"two", 100, std::vector<float>(200, 0.1f)};
};

TEST_F(NullAudioBackendTest, OneShotsEndAtTheirLengthAndStayEndedAfterLaterPlays)
{
    const VoiceId a = backend.Play(second, 1.0f, false);
    now = 0.5;
    const VoiceId b = backend.Play(twoSeconds, 0.5f, false);
    EXPECT_LT(a, b);
    now = 0.999;
    EXPECT_EQ(backend.State(a), VoiceState::Playing);
    EXPECT_NEAR(backend.Position(a), 0.999, 1e-9);
    now = 1.0; // exactly the clip's end
    EXPECT_EQ(backend.State(a), VoiceState::Stopped);
    // An ended voice answers with fixed values, position 0 and gain -1, and leaves the live count
    // even before a later play drops it.
    EXPECT_EQ(backend.Position(a), 0.0);
    EXPECT_EQ(backend.Gain(a), -1.0f);
    EXPECT_EQ(backend.LiveVoices(), 1);
    // A play after the end drops the finished voice; the others keep their state.
    const VoiceId c = backend.Play(second, 1.0f, true);
    EXPECT_EQ(backend.State(a), VoiceState::Stopped);
    EXPECT_EQ(backend.State(b), VoiceState::Playing);
    EXPECT_FLOAT_EQ(backend.Gain(b), 0.5f);
    now = 2.499;
    EXPECT_EQ(backend.State(b), VoiceState::Playing);
    // b began at 0.5 and lasts 2 s, so it ends at 2.5. c began at 1.0 and has run for 1.5 s, which
    // wraps to 0.5 in its one-second clip.
    now = 2.5;
    EXPECT_EQ(backend.State(b), VoiceState::Stopped);
    EXPECT_EQ(backend.State(c), VoiceState::Playing) << "a loop never ends by itself";
    EXPECT_NEAR(backend.Position(c), 0.5, 1e-9);
    EXPECT_EQ(backend.LiveVoices(), 1);
}

TEST_F(NullAudioBackendTest, PausedAndUnloopedVoicesEndWhereTheirPlayedTimeSays)
{
    const VoiceId paused = backend.Play(second, 1.0f, false);
    const VoiceId unlooped = backend.Play(second, 1.0f, true);
    now = 0.4;
    backend.SetPaused(paused, true);
    now = 5.0; // long past the clip's length on the clock
    backend.Play(second, 1.0f, false);
    EXPECT_EQ(backend.State(paused), VoiceState::Paused);
    EXPECT_NEAR(backend.Position(paused), 0.4, 1e-9);
    // 0.4 s were played before the pause, so 0.6 s remain from 5.0 and the end falls at 5.6,
    // between the checks at 5.59 and 5.61.
    backend.SetPaused(paused, false);
    now = 5.3;
    backend.SetLoop(unlooped, false); // 0.3 s into its sixth pass: plays it out
    backend.Play(second, 1.0f, false);
    EXPECT_EQ(backend.State(paused), VoiceState::Playing);
    EXPECT_EQ(backend.State(unlooped), VoiceState::Playing);
    now = 5.59;
    backend.Play(second, 1.0f, false);
    EXPECT_EQ(backend.State(paused), VoiceState::Playing);
    now = 5.61;
    EXPECT_EQ(backend.State(paused), VoiceState::Stopped);
    EXPECT_EQ(backend.State(unlooped), VoiceState::Playing);
    now = 6.01;
    backend.Play(second, 1.0f, false);
    EXPECT_EQ(backend.State(unlooped), VoiceState::Stopped);
}

TEST_F(NullAudioBackendTest, StopEndsOnlyItsVoice)
{
    std::vector<VoiceId> ids;
    // Even indexes loop, so ids[2] would run on if Stop did not end it.
    for (int i = 0; i < 5; ++i)
        ids.push_back(backend.Play(twoSeconds, 1.0f, i % 2 == 0));
    backend.Stop(ids[2]);
    backend.Stop(ids[2]); // twice, and an id never given: nothing more happens
    backend.Stop(999);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(backend.State(ids[i]), i == 2 ? VoiceState::Stopped : VoiceState::Playing) << i;
    EXPECT_EQ(backend.LiveVoices(), 4);
    backend.StopAll();
    EXPECT_EQ(backend.LiveVoices(), 0);
    now = 1.0;
    const VoiceId after = backend.Play(second, 1.0f, false);
    EXPECT_GT(after, ids.back()) << "ids are never reused";
    EXPECT_EQ(backend.State(after), VoiceState::Playing);
}
} // namespace
