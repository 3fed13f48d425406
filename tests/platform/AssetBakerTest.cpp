// Lazily made assets: made once whoever asks first (the baker or the game), the same either
// way, and never made at all when nobody asks and no baker runs.
#include "platform/AssetBaker.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/Texture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace gm;

namespace
{
// A sound whose samples say which clip they belong to, counting how often it is synthesised.
std::unique_ptr<AudioClip> CountedClip(int index, std::atomic<int>& made)
{
    return std::make_unique<AudioClip>("clip" + std::to_string(index), 1000, 500,
                                       [index, &made]
                                       {
                                           ++made;
                                           return std::vector<float>(500, static_cast<float>(index) / 100.0f);
                                       });
}

TEST(AssetBaker, AClipIsMadeOnlyWhenItsSamplesAreWantedAndItsLengthIsKnownBefore)
{
    std::atomic<int> made = 0;
    auto clip = CountedClip(3, made);
    EXPECT_FALSE(clip->Ready());
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(made, 0);
    ASSERT_EQ(clip->Samples().size(), 500u);
    EXPECT_FLOAT_EQ(clip->Samples()[0], 0.03f);
    clip->Samples();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(clip->Ready());
}

TEST(AssetBaker, MakesQueuedAssetsAheadOfUseInOrder)
{
    std::vector<int> order;
    std::atomic<int> made = 0;
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (int i = 0; i < 5; ++i)
        clips.push_back(CountedClip(i, made));
    for (int i = 0; i < 5; ++i)
        AssetBaker::Queue([&, i] { clips[static_cast<std::size_t>(i)]->Samples(), order.push_back(i); });
    {
        AssetBaker baker;
        baker.Drain();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(made, 5);
    for (const auto& clip : clips)
        EXPECT_TRUE(clip->Ready());
}

TEST(AssetBaker, AssetsAskedForWhileTheBakerWorksAreMadeOnceAndTheSameAsBaked)
{
    // The game asks for the textures in the opposite order to the baker's, so the two meet in
    // the middle, each making some and waiting for none but the one the other is on.
    constexpr int kCount = 40;
    std::vector<std::atomic<int>> painted(kCount);
    std::vector<Texture*> textures;
    for (int i = 0; i < kCount; ++i)
        textures.push_back(&Textures::AddPainted("test/baked-" + std::to_string(i), 64, 32,
                                                 [i, &painted]
                                                 {
                                                     ++painted[static_cast<std::size_t>(i)];
                                                     return Image(64, 32,
                                                                  0xFF000000u | static_cast<uint32_t>(i));
                                                 }));
    for (const Texture* t : textures)
    {
        EXPECT_FALSE(t->Painted());
        EXPECT_EQ(t->Width(), 64);
        EXPECT_EQ(t->Height(), 32);
    }
    AssetBaker baker;
    for (int i = kCount - 1; i >= 0; --i)
        EXPECT_EQ(textures[static_cast<std::size_t>(i)]->Pixels().At(63, 31),
                  0xFF000000u | static_cast<uint32_t>(i));
    baker.Drain();
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(painted[static_cast<std::size_t>(i)], 1) << "texture " << i;
}
} // namespace
