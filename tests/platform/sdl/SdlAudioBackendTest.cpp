// The SDL_mixer backend on SDL's dummy audio driver (no device needed): voices start,
// pause, resume and stop, and the system falls back to the null backend when told.
#include "platform/sdl/SdlAudioBackend.h"

#include "platform/AssetBaker.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <latch>

using namespace gm;

namespace
{
// Opens the backend with SDL_AUDIODRIVER set to the dummy driver, then restores or unsets the
// variable so that the rest of the process is unaffected. A test that gets no backend skips with
// the reported error. The others drive voices by id and read their state after each step, and one
// holds back a clip's samples to watch a voice that has nothing to play yet.
std::unique_ptr<SdlAudioBackend> OpenDummy(std::string& error)
{
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = SdlAudioBackend::Open(&error);
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    return backend;
}

TEST(SdlAudioBackend, VoicesFollowPlayPauseAndStop)
{
    std::string error;
    auto backend = OpenDummy(error);
    if (!backend)
        GTEST_SKIP() << "SDL_mixer cannot open the dummy device here: " << error;

    // Long enough that the voice does not run out by itself during the checks.
    const AudioClip clip("tone", 22050, std::vector<float>(22050 * 10, 0.25f)); // ten seconds
    const VoiceId voice = backend->Play(clip, 0.5f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(backend->State(voice), VoiceState::Playing);
    backend->SetPaused(voice, true);
    EXPECT_EQ(backend->State(voice), VoiceState::Paused);
    const double held = backend->Position(voice);
    EXPECT_DOUBLE_EQ(backend->Position(voice), held);
    backend->SetPaused(voice, false);
    EXPECT_EQ(backend->State(voice), VoiceState::Playing);
    const VoiceId loop = backend->Play(clip, 2.0f, true);
    EXPECT_NE(loop, voice);
    backend->Stop(voice);
    EXPECT_EQ(backend->State(voice), VoiceState::Stopped);
    EXPECT_EQ(backend->State(loop), VoiceState::Playing) << "stopping one voice leaves the others";
    backend->StopAll();
    EXPECT_EQ(backend->State(loop), VoiceState::Stopped);
    // Zero is the id of no voice, and asking about it gives Stopped.
    EXPECT_EQ(backend->State(0), VoiceState::Stopped);
}

TEST(SdlAudioBackend, AClipTheBakerIsStillMakingPlaysOnceReadyWithoutHoldingUpTheCaller)
{
    std::string error;
    auto backend = OpenDummy(error);
    if (!backend)
        GTEST_SKIP() << "SDL_mixer cannot open the dummy device here: " << error;

    // The baker is held inside the synthesis until the test lets it go.
    std::latch release(1);
    // Given a length and a function in place of samples; the function runs when Samples is first
    // called, here on the baker.
    const AudioClip clip("held", 22050, 22050 * 10,
                         [&]
                         {
                             release.wait();
                             return std::vector<float>(22050 * 10, 0.25f);
                         });
    // Declared after the latch and the clip, so it is destroyed before them; the queued job refers
    // to both.
    AssetBaker baker;
    AssetBaker::Queue([&] { clip.Samples(); });

    const VoiceId voice = backend->Play(clip, 0.5f, true);
    ASSERT_NE(voice, 0u);
    EXPECT_FALSE(clip.Ready());
    EXPECT_EQ(backend->State(voice), VoiceState::Playing);
    EXPECT_DOUBLE_EQ(backend->Position(voice), 0.0);
    backend->SetPaused(voice, true);
    // Nothing is ready yet, so this must leave the waiting voice and its pause alone.
    backend->StartReadyVoices();
    EXPECT_EQ(backend->State(voice), VoiceState::Paused);

    // Has to come before Drain, which would otherwise wait for a job that is itself waiting on the
    // latch.
    release.count_down();
    baker.Drain();
    backend->StartReadyVoices();
    EXPECT_EQ(backend->State(voice), VoiceState::Paused) << "starts as it was left";
    backend->SetPaused(voice, false);
    EXPECT_EQ(backend->State(voice), VoiceState::Playing);
    backend->Stop(voice);
    EXPECT_EQ(backend->State(voice), VoiceState::Stopped);
}

TEST(SdlAudioBackend, TheSystemGoesBackToTheNullBackend)
{
    AudioSystem::Get().SetBackend(nullptr);
    EXPECT_EQ(AudioSystem::Get().Backend().Name(), "null");
}
} // namespace
