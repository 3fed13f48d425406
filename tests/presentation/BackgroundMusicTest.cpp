/*
 * Checks how background music behaves across scene changes and under the music switch. Each
 * registered scene holds one music object with a given clip; the tests load scenes, let a few
 * frames pass, then look at the source the sound manager reports. Whether music carried on or
 * began anew is read from its playing time.
 */
#include "presentation/BackgroundMusic.h"

#include "AudioFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace
{
class BackgroundMusicTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // Returns a scene builder that runs only when its scene is loaded, so the clip pointer is
        // captured by value at both levels.
        auto withMusic = [](const gm::AudioClip* clip)
        {
            return [clip](gm::Scene& s)
            {
                s.CreateObject("Music").AddConfigured<gm::BackgroundMusic>([clip](gm::BackgroundMusic& m)
                                                                           { m.SoundClip = clip; });
            };
        };
        engine.Scenes().Register("Menu", withMusic(&longClip));
        engine.Scenes().Register("SameMusic", withMusic(&longClip));
        engine.Scenes().Register("OtherMusic", withMusic(&shortClip));
    }

    // Components already marked for destruction are skipped, as they may still be listed for a
    // while after a scene change.
    int MusicComponents() const
    {
        int n = 0;
        for (gm::Component* c : engine.AllComponents())
            if (dynamic_cast<gm::BackgroundMusic*>(c) && !c->IsDestroyPending())
                ++n;
        return n;
    }
};

TEST_F(BackgroundMusicTest, MusicCarriesOnIntoASceneWithTheSameClipAndChangesForAnotherClip)
{
    engine.Scenes().BuildNow("Menu");
    Frames(30); // 1 s into the 2 s loop
    const gm::Handle<gm::AudioSource> music = Sound().GetBackgroundMusic();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Clip, &longClip);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop);
    EXPECT_FLOAT_EQ(music->Volume, Sound().MusicVolume);

    engine.Scenes().LoadScene("SameMusic");
    Frames(3);
    // The handle taken in the first scene must still be valid: the same source has to outlive the
    // scene change.
    ASSERT_TRUE(music);
    EXPECT_TRUE(music == Sound().GetBackgroundMusic());
    EXPECT_TRUE(music->IsPlaying());
    // Carried on, the time is about 1.1 s; a restart would show only about 0.1 s.
    EXPECT_GT(music->Time(), 1.0f) << "the music was restarted";
    EXPECT_EQ(MusicComponents(), 1);

    engine.Scenes().LoadScene("OtherMusic");
    Frames(3);
    const gm::Handle<gm::AudioSource> now = Sound().GetBackgroundMusic();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->Clip, &shortClip);
    EXPECT_TRUE(now->IsPlaying());
    EXPECT_LT(now->Time(), 0.2f);
    EXPECT_EQ(MusicComponents(), 1);
}

TEST_F(BackgroundMusicTest, MusicSwitchedOffIsSilentAndComesBackWhenSwitchedOn)
{
    // Switched off before any music exists, so the setting must reach a source made later.
    Sound().MusicOff();
    engine.Scenes().BuildNow("Menu");
    Frames(1);
    const gm::Handle<gm::AudioSource> music = Sound().GetBackgroundMusic();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Mute);

    Sound().MusicOn();
    EXPECT_FALSE(music->Mute);
    EXPECT_TRUE(music->IsPlaying());
    Sound().MusicOff();
    EXPECT_TRUE(music->Mute);
}
} // namespace
