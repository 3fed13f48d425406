/*
 * Follows a volume from the save record to the sound manager and on to the mixer. The conversion
 * to decibels is tested by itself first; then come the loader that applies saved settings, the
 * button that mutes a channel and the slider that changes its volume. Each test changes the saved
 * values or uses a control, then compares the record, the manager and the mixer parameter. Muting
 * sends the mixer to its lowest level but leaves the stored volume alone, so the volume can return
 * afterwards.
 */
#include "AudioFixture.h"
#include "platform/files/WriteBehind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "presentation/AudioMixerExtension.h"
#include "presentation/VolumeLoader.h"
#include "presentation/VolumeMuter.h"
#include "presentation/VolumeSlider.h"

#include <cmath>
#include <limits>

namespace
{
using gm::VolumeType;

class VolumeTest : public AudioTest
{
};

TEST(AudioMixerExtensionTest, VolumeToDecibels)
{
    // Above zero the level is 80 times the volume minus 60, so 0.25 gives -40 and 1 gives 20. Zero
    // drops to -80 instead: even 0.0001 still gives -59.992. Volumes outside 0 to 1 are clamped,
    // and a value that is not a number counts as zero.
    const struct
    {
        float volume;
        float decibels;
    } cases[] = {
        {0.0f, -80.0f},
        {0.25f, -40.0f},
        {0.5f, -20.0f},
        {0.75f, 0.0f},
        {1.0f, 20.0f},
        {0.0001f, -59.992f},
        // Volumes out of a damaged save record.
        {-0.5f, -80.0f},
        {7.0f, 20.0f},
        {std::numeric_limits<float>::quiet_NaN(), -80.0f},
    };
    gm::AudioMixer mixer;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.volume);
        EXPECT_NEAR(gm::AudioMixerExtension::ToDecibels(c.volume), c.decibels, 1e-4f);
        // The mixer is read back through its own parameter, so the conversion and the value really
        // stored are both checked.
        ASSERT_TRUE(gm::AudioMixerExtension::SetVolume(mixer, "VolumeSFX", c.volume));
        float db = 0.0f;
        ASSERT_TRUE(mixer.GetFloat("VolumeSFX", db));
        EXPECT_NEAR(db, c.decibels, 1e-4f);
    }
    // An unknown parameter name is reported by the return value.
    EXPECT_FALSE(gm::AudioMixerExtension::SetVolume(mixer, "NoSuchParameter", 0.5f));
}

TEST_F(VolumeTest, LoaderAppliesTheSavedSettings)
{
    // A muted channel keeps its volume in the manager while its mixer level is -80. In the last
    // row the record's 3 and -1 reach the manager as 1 and 0.
    const struct
    {
        float music, sfx;
        bool musicMuted, sfxMuted;
        float musicVolume, sfxVolume; // given to the sound manager
        float musicDb, sfxDb;
    } cases[] = {
        {0.5f, 1.0f, false, false, 0.5f, 1.0f, -20.0f, 20.0f},
        {0.5f, 0.25f, true, false, 0.5f, 0.25f, -80.0f, -40.0f},
        {0.75f, 0.5f, false, true, 0.75f, 0.5f, 0.0f, -80.0f},
        {3.0f, -1.0f, false, false, 1.0f, 0.0f, 20.0f, -80.0f}, // a damaged record
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.music);
        Save().ChangeBgmVolume(c.music);
        Save().ChangeSfxVolume(c.sfx);
        Save().MuteBgm(c.musicMuted);
        Save().MuteSfx(c.sfxMuted);
        // Each row needs a new loader, since the settings are applied when the component starts
        // up. It is destroyed at the end of the row.
        gm::GameObject& o = scene().CreateObject("VolumeLoader");
        o.AddComponent<gm::VolumeLoader>();
        Frames(1);
        EXPECT_FLOAT_EQ(Sound().MusicVolume, c.musicVolume);
        EXPECT_FLOAT_EQ(Sound().SfxVolume, c.sfxVolume);
        EXPECT_EQ(Sound().Settings.MusicOn, !c.musicMuted);
        EXPECT_EQ(Sound().Settings.SfxOn, !c.sfxMuted);
        EXPECT_NEAR(Param("VolumeBGM"), c.musicDb, 1e-4f);
        EXPECT_NEAR(Param("VolumeSFX"), c.sfxDb, 1e-4f);
        scene().Destroy(o);
    }
    // The settings file may still be queued for writing, so the queue is emptied before looking
    // for the file.
    gm::WriteBehind::Shared().Flush();
    EXPECT_TRUE(std::filesystem::exists(Sound().SoundSettingsFile().Path()));
}

TEST_F(VolumeTest, MuteButtonFlipsTheStoredFlagTheManagerAndTheMixer)
{
    const struct
    {
        VolumeType type;
        const char* parameter;
        // A pointer to member lets the same steps run for both channels, each reading its own
        // switch.
        bool gm::SoundSettings::*on;
    } channels[] = {
        {VolumeType::Bgm, "VolumeBGM", &gm::SoundSettings::MusicOn},
        {VolumeType::Sfx, "VolumeSFX", &gm::SoundSettings::SfxOn},
    };
    for (const auto& ch : channels)
    {
        SCOPED_TRACE(ch.parameter);
        // Gives each channel a known start: half volume and not muted.
        gm::StoreVolume(Save(), ch.type, 0.5f);
        gm::StoreMute(Save(), ch.type, false);

        gm::GameObject& o = scene().CreateObject("Mute");
        auto& image = o.AddComponent<gm::ui::Image>();
        // The sprites are told apart by this number alone: 50 for the normal look, 7 for the muted
        // one.
        image.Sprite.pixelsPerUnit = 50.0f; // the normal look
        auto& button = o.AddComponent<gm::ui::Button>();
        o.AddConfigured<gm::VolumeMuter>(
            [&](gm::VolumeMuter& m)
            {
                m.Type = ch.type;
                m.MuteSprite.pixelsPerUnit = 7.0f;
            });
        // The channel is not muted, so setting up the button must leave the picture as it was.
        EXPECT_FLOAT_EQ(image.Sprite.pixelsPerUnit, 50.0f);

        button.OnClick.Invoke();
        EXPECT_FLOAT_EQ(Param(ch.parameter), -80.0f);
        EXPECT_TRUE(gm::StoredMute(Save(), ch.type));
        EXPECT_FALSE(Sound().Settings.*ch.on);
        EXPECT_FLOAT_EQ(image.Sprite.pixelsPerUnit, 7.0f);
        // The flag reached the save file: reloading it brings the flag back.
        gm::StoreMute(Save(), ch.type, false);
        // The line above cleared the flag in memory only, so after loading it can be set again
        // only if the tap had saved it.
        Save().Load();
        EXPECT_TRUE(gm::StoredMute(Save(), ch.type));

        // Shown again after the panel is closed and reopened.
        o.SetActive(false);
        // Puts the normal look back while the object is off, so that 7 after reopening shows that
        // enabling chose the sprite from the stored flag.
        image.Sprite.pixelsPerUnit = 50.0f;
        o.SetActive(true);
        EXPECT_FLOAT_EQ(image.Sprite.pixelsPerUnit, 7.0f);

        button.OnClick.Invoke();
        EXPECT_FLOAT_EQ(Param(ch.parameter), -20.0f); // from the stored 0.5
        EXPECT_FALSE(gm::StoredMute(Save(), ch.type));
        EXPECT_TRUE(Sound().Settings.*ch.on);
        EXPECT_FLOAT_EQ(image.Sprite.pixelsPerUnit, 50.0f);
        // Removes the button before the next channel builds its own, and the frame lets the
        // removal finish.
        scene().Destroy(o);
        Frames(1);
    }
}

TEST_F(VolumeTest, SliderStoresTheVolumeWithoutWritingAndHonoursTheMute)
{
    gm::StoreVolume(Save(), VolumeType::Sfx, 0.25f);
    gm::StoreMute(Save(), VolumeType::Sfx, false);
    // Puts 0.25 into the file as the value to compare with at the end, after the slider has moved
    // on in memory.
    ASSERT_TRUE(Save().Save());

    gm::GameObject& o = scene().CreateObject("SfxSlider");
    auto& slider = o.AddComponent<gm::ui::Slider>();
    o.AddConfigured<gm::VolumeSlider>([](gm::VolumeSlider& s) { s.Type = VolumeType::Sfx; });
    // Switched on: the slider shows the stored volume, and the change reaches the mixer.
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    // The manager gets the value merely by the slider being set up, before anyone has moved it.
    EXPECT_FLOAT_EQ(Sound().SfxVolume, 0.25f);
    EXPECT_NEAR(Param("VolumeSFX"), -40.0f, 1e-4f);

    slider.SetValue(0.5f);
    EXPECT_FLOAT_EQ(Save().GetSfxVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Sound().SfxVolume, 0.5f);
    EXPECT_NEAR(Param("VolumeSFX"), -20.0f, 1e-4f);
    EXPECT_NEAR(Param("VolumeBGM"), 0.0f, 1e-4f); // the other channel is left alone
    // An effect started after the change takes the new volume for its source.
    const gm::Handle<gm::AudioSource> sfx = Sound().PlaySound(&shortClip, gm::Vec3(0), false, true);
    ASSERT_TRUE(sfx);
    EXPECT_FLOAT_EQ(sfx->Volume, 0.5f);

    // Close to zero but not zero, so the level follows the line to -59.992 and does not fall to
    // the muted -80.
    slider.SetValue(0.0001f);
    EXPECT_NEAR(Param("VolumeSFX"), -59.992f, 1e-4f);

    // Changes only the stored flag. The next slider move must read it and hold the mixer at -80,
    // while the new volume still reaches the manager.
    gm::StoreMute(Save(), VolumeType::Sfx, true);
    slider.SetValue(0.75f);
    EXPECT_FLOAT_EQ(Param("VolumeSFX"), -80.0f);
    EXPECT_FLOAT_EQ(Sound().SfxVolume, 0.75f);

    // Not written: the file still holds the volume of the last save.
    Save().Load();
    // Moving the slider had changed the record in memory up to 0.75, and the load has replaced
    // that with the saved value.
    EXPECT_FLOAT_EQ(Save().GetSfxVolume(), 0.25f);
}
} // namespace
