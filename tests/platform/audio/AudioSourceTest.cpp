// Audio sources under the null backend: states, positions and gains keep time with the
// engine's unscaled clock, as a device would play them.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace gm;

namespace
{
// Gives each test a one-second clip on a source and a null backend whose voices can be inspected.
// The mixer starts with both volumes at 0 dB, which is a gain of 1.
class AudioSourceTest : public EngineTest
{
protected:
    // One second of sound.
    AudioClip clip{"test", 1000, std::vector<float>(1000, 0.1f)};
    // Not owned: SetUp hands the backend itself to the AudioSystem, so this pointer is for use
    // only until TearDown replaces it.
    NullAudioBackend* backend = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override
    {
        auto b = std::make_unique<NullAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves b empty.
        backend = b.get();
        AudioSystem::Get().SetBackend(std::move(b));
        // The mixer is reached through the shared AudioSystem, so levels are set here rather than
        // relying on what an earlier test left.
        AudioSystem::Get().Mixer().SetFloat("VolumeBGM", 0.0f);
        AudioSystem::Get().Mixer().SetFloat("VolumeSFX", 0.0f);
        source = &scene().CreateObject("Speaker").AddComponent<AudioSource>();
        source->Clip = &clip;
        Frames(1);
    }
    void TearDown() override
    {
        AudioSystem::Get().SetBackend(nullptr);
        EngineTest::TearDown();
    }
    // Runs s seconds as frames of 0.1 s. Adding a half before the cast rounds to the nearest
    // frame, so a product just below a whole number does not lose one: 2.3 gives 23 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }
};

TEST_F(AudioSourceTest, OneShotPlaysOutItsLengthThenStops)
{
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Seconds(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 0.011f);
    // 1.1 s in all, one frame past the end of the clip.
    Seconds(0.6f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(backend->LiveVoices(), 0);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsItsPosition)
{
    source->Loop = true;
    source->Play();
    // Two whole passes and 0.3 s of the third.
    Seconds(2.3f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.3f, 0.011f);
    // Leaving the loop lets the current pass finish.
    source->Loop = false;
    // The pass left at 0.3 s reaches 0.4 s here and would end at 1 s, which the next 0.7 s carries
    // it past.
    Seconds(0.1f);
    EXPECT_TRUE(source->IsPlaying());
    Seconds(0.7f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndStopRewinds)
{
    source->Play();
    Seconds(0.4f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Three times the clip's length, so a position that still advanced would show.
    Seconds(3.0f);
    EXPECT_NEAR(source->Time(), 0.4f, 0.011f);
    source->UnPause();
    Seconds(0.2f);
    EXPECT_NEAR(source->Time(), 0.6f, 0.011f);
    source->Pause();
    source->Play(); // a paused source goes on from where it was
    EXPECT_NEAR(source->Time(), 0.6f, 0.011f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    source->Play();
    EXPECT_NEAR(source->Time(), 0.0f, 1e-6f);
}

TEST_F(AudioSourceTest, SoundGoesOnWhileTheGameIsPaused)
{
    // With game time stopped, 1.5 s of frames must still carry the one-second clip past its end.
    engine.GetTime().SetTimeScale(0.0f);
    source->Play();
    Seconds(1.5f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteAndTheMixerSetTheGain)
{
    const AudioMixer& mixer = AudioSystem::Get().Mixer();
    source->OutputAudioMixerGroup = mixer.FindGroup("SFX");
    source->Volume = 0.5f;
    source->Play();
    const VoiceId voice = 1; // the first voice of this backend
    EXPECT_FLOAT_EQ(backend->Gain(voice), 0.5f);
    // -20 dB is a gain of 10^(-20/20) = 0.1, and the source's own 0.5 brings it to 0.05.
    AudioSystem::Get().Mixer().SetFloat("VolumeSFX", -20.0f);
    Frames(1);
    EXPECT_NEAR(backend->Gain(voice), 0.05f, 1e-5f);
    AudioSystem::Get().Mixer().SetFloat("VolumeBGM", -80.0f); // another group: no change
    source->Mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(backend->Gain(voice), 0.0f);
    EXPECT_TRUE(source->IsPlaying()) << "a muted source still plays on";
    source->Mute = false;
    // The mute is off again, so the zero gain now comes from the mixer alone.
    AudioSystem::Get().Mixer().SetFloat("VolumeSFX", AudioMixer::kSilenceDb);
    Frames(1);
    EXPECT_FLOAT_EQ(backend->Gain(voice), 0.0f);
}

// A source that sat unchanged for frames still hears the next change of each thing its
// voices depend on, alone, on the main voice and on its one-shots alike.
TEST_F(AudioSourceTest, AChangeAfterQuietFramesStillReachesTheVoices)
{
    const AudioMixer& mixer = AudioSystem::Get().Mixer();
    // Five seconds long, so the one-shot is still sounding when the main clip has run out.
    AudioClip blip{"blip", 1000, std::vector<float>(5000, 0.1f)};
    // One change to apply, the gains expected a frame later on the two voices, and whether the
    // main voice outlives its clip. The one-shot is started at half volume, so its gain is half
    // the main one's.
    struct Case
    {
        const char* change;
        void (*apply)(AudioSource&);
        float gain, oneShotGain;
        bool loop;
    } cases[] = {
        {"volume", [](AudioSource& s) { s.Volume = 0.25f; }, 0.25f, 0.125f, false},
        {"mute", [](AudioSource& s) { s.Mute = true; }, 0.0f, 0.0f, false},
        {"group",
         [](AudioSource& s) { s.OutputAudioMixerGroup = AudioSystem::Get().Mixer().FindGroup("Music"); },
         0.1f, 0.05f, false},
        {"mixer", [](AudioSource&) { AudioSystem::Get().Mixer().SetFloat("VolumeSFX", -20.0f); }, 0.1f, 0.05f,
         false},
        {"loop", [](AudioSource& s) { s.Loop = true; }, 1.0f, 0.5f, true},
    };
    // Each case starts two voices, so the main voice takes 1, 3, 5 and so on, and the one-shot 2,
    // 4, 6.
    VoiceId nextVoice = 1;
    for (const Case& c : cases)
    {
        AudioSystem::Get().Mixer().SetFloat("VolumeSFX", 0.0f);
        // Music follows this volume, so moving the source from SFX to Music drops its gain from 1
        // to 0.1 without any mixer change.
        AudioSystem::Get().Mixer().SetFloat("VolumeBGM", -20.0f);
        source->Volume = 1.0f;
        source->Mute = false;
        source->Loop = false;
        source->OutputAudioMixerGroup = mixer.FindGroup("SFX");
        // Play must come before PlayOneShot, because the voice numbers below are assigned in that
        // order.
        source->Play();
        source->PlayOneShot(blip, 0.5f);
        // This backend numbers its voices 1, 2, ... in the order they start.
        const VoiceId main = nextVoice++, oneShot = nextVoice++;
        ASSERT_FLOAT_EQ(backend->Gain(main), 1.0f) << c.change;
        Frames(3);
        c.apply(*source);
        Frames(1);
        EXPECT_NEAR(backend->Gain(main), c.gain, 1e-5f) << c.change;
        EXPECT_NEAR(backend->Gain(oneShot), c.oneShotGain, 1e-5f) << c.change;
        Seconds(1.5f); // past the main clip's end: only a loop still plays
        // The backend reports a negative gain for a voice that has ended, while a live but muted
        // one reports 0, so the sign tells whether it still plays.
        EXPECT_EQ(backend->Gain(main) >= 0.0f, c.loop) << c.change;
        // Also ends the long one-shot, so nothing carries over into the next case.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndPlayOnAwakeStartsAgain)
{
    source->PlayOnAwake = true;
    source->Loop = true;
    source->Play();
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Refused while the object is inactive; the later restart comes from PlayOnAwake when it is
    // activated again.
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "a switched-off source does not play";
    source->GetGameObject().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    scene().Destroy(source->GetGameObject());
    Frames(1);
    EXPECT_EQ(backend->LiveVoices(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainClip)
{
    // 0.2 s long. With no main clip started, IsPlaying can be true only because of the one-shot,
    // and 0.3 s outlasts it.
    AudioClip blip{"blip", 1000, std::vector<float>(200, 0.1f)};
    source->PlayOneShot(blip, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    Seconds(0.3f);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->PlayOneShot(blip);
    source->Stop();
    EXPECT_EQ(backend->LiveVoices(), 0) << "Stop ends the one-shots too";
}

TEST(AudioMixer, ExposesDecibelParametersAndGroupGains)
{
    AudioMixer mixer;
    // Starts away from 0 so that reading 0 proves GetFloat wrote the value.
    float db = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("VolumeBGM", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_FALSE(mixer.SetFloat("VolumeNope", -3.0f));
    EXPECT_FALSE(mixer.GetFloat("VolumeNope", db));
    EXPECT_FALSE(mixer.SetFloat("VolumeBGM", std::numeric_limits<float>::quiet_NaN()));
    struct Case
    {
        float db;
        float gain;
    };
    // The gain is 10^(dB/20), so +20 dB gives 10: a group may amplify. The bottom of the range
    // counts as silence.
    for (const Case c :
         {Case{0.0f, 1.0f}, Case{-20.0f, 0.1f}, Case{20.0f, 10.0f}, Case{-80.0f, 0.0f}, Case{-200.0f, 0.0f}})
    {
        const uint64_t before = mixer.Version();
        ASSERT_TRUE(mixer.SetFloat("VolumeBGM", c.db));
        EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("Music")), c.gain, 1e-4f) << c.db;
        EXPECT_FLOAT_EQ(mixer.GroupGain(mixer.FindGroup("SFX")), 1.0f);
        EXPECT_FLOAT_EQ(mixer.GroupGain(nullptr), 1.0f);
        // The first case sets the 0 dB the mixer already holds, so no new version is demanded
        // there. Each later case differs from the one before it and must raise the version.
        if (c.db != 0.0f)
        {
            EXPECT_GT(mixer.Version(), before);
        }
    }
}
} // namespace
