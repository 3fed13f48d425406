// The follower remembers where its bone sits in the skeleton's data; these cases change the
// name and the data under it between frames.
#include "scenes/BoneFollower.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "support/EngineFixture.h"

using gm::Vec2;
using gm::Vec3;

namespace
{
// Bones under a root at the origin, each placed at its own spot, in the order given.
gm::SkeletonData MakeData(std::initializer_list<std::pair<const char*, Vec2>> bones)
{
    gm::SkeletonData d;
    d.name = "Test";
    d.bones.push_back({"root", -1, {0, 0}, 0, {1, 1}});
    for (const auto& [name, at] : bones)
        d.bones.push_back({name, 0, at, 0, {1, 1}});
    d.Finish();
    return d;
}

class BoneFollowerTest : public EngineTest
{
};

TEST_F(BoneFollowerTest, FollowsTheBoneNamedNowInTheDataShownNow)
{
    const gm::SkeletonData first = MakeData({{"head", Vec2(1, 0)}, {"hand", Vec2(0, 2)}});
    // The same names at other indices and places.
    const gm::SkeletonData second = MakeData({{"hand", Vec2(0, 5)}, {"head", Vec2(3, 0)}});
    auto& body = scene().CreateObject("body");
    body.GetTransform().SetPosition(Vec3(10, 0, 0));
    auto& skeleton = body.AddComponent<gm::SkeletonAnimation>();
    skeleton.SetSkeletonData(first);
    auto& head = scene().CreateObject("head");
    auto& follower = head.AddConfigured<gm::BoneFollower>(
        [&](gm::BoneFollower& f)
        {
            f.Skeleton = &skeleton;
            f.BoneName = "head";
        });
    struct Step
    {
        const char* bone;
        const gm::SkeletonData* data;
        Vec3 expected;
    };
    for (const Step s : {Step{"head", &first, Vec3(11, 0, 0)}, Step{"hand", &first, Vec3(10, 2, 0)},
                         Step{"hand", &second, Vec3(10, 5, 0)}, Step{"head", &second, Vec3(13, 0, 0)},
                         // A name the data lacks leaves the object where it was.
                         Step{"tail", &second, Vec3(13, 0, 0)}, Step{"head", &first, Vec3(11, 0, 0)}})
    {
        follower.BoneName = s.bone;
        if (&skeleton.GetSkeleton().Data() != s.data)
            skeleton.SetSkeletonData(*s.data);
        Frames(1);
        EXPECT_EQ(head.GetTransform().Position(), s.expected) << s.bone;
    }
}
} // namespace
