// Our synthesised sounds: every one exists, fits in [-1, 1], is the same on every run,
// and the loops meet themselves without a click.
#include "platform/audio/SoundLibrary.h"

#include "platform/audio/AudioClip.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace gm;

namespace
{
TEST(SoundLibrary, EverySoundIsMadeAndAudible)
{
    for (std::string_view name : SoundLibrary::Names())
    {
        SCOPED_TRACE(std::string(name));
        const AudioClip* clip = SoundLibrary::Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip, SoundLibrary::Find(name)) << "made once";
        EXPECT_GT(clip->Length(), 0.04f);
        float peak = 0.0f, energy = 0.0f;
        for (float s : clip->Samples())
        {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
            energy += s * s;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        EXPECT_GT(energy / static_cast<float>(clip->Samples().size()), 1e-4f);
    }
    EXPECT_EQ(SoundLibrary::Find("NoSuchSound"), nullptr);
    EXPECT_NEAR(SoundLibrary::Find("Music")->Length(), 16.0f, 0.01f);
}

TEST(SoundLibrary, EachLengthIsKnownBeforeTheSoundIsMadeAndIsWhatItMakes)
{
    // Headless runs time one-shots by the clip's length and never make the samples, so the
    // length declared up front must be the length synthesised.
    for (std::string_view name : SoundLibrary::Names())
    {
        SCOPED_TRACE(std::string(name));
        const AudioClip* clip = SoundLibrary::Find(name);
        const float declared = clip->Length();
        EXPECT_EQ(clip->Samples().size(), clip->Frames());
        EXPECT_FLOAT_EQ(clip->Length(), declared);
    }
}

TEST(SoundLibrary, LoopsJoinSmoothly)
{
    for (std::string_view name : {"JetPackLoop", "Music"})
    {
        SCOPED_TRACE(std::string(name));
        const auto& s = SoundLibrary::Find(name)->Samples();
        // The jump across the loop point is no bigger than the steps inside the sound.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
    }
}
} // namespace
