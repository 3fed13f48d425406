// The skeleton stand-in's timing: events, completions, time scale, start time, queues, and
// the per-frame name assignment that must not restart what already plays.
#include "platform/animation/AnimationState.h"

#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace gm;

namespace
{
// A one-bone skeleton with a "Swing" of 1 s (events at 0, 0.5 and at its very end, the bone
// turning 0° → 90°) and a "Hop" of 0.25 s with nothing in it.
SkeletonData MakeData()
{
    SkeletonData d;
    d.name = "Test";
    d.bones.push_back({"root", -1, {0, 0}, 0, {1, 1}});
    d.bones.push_back({"arm", 0, {1, 0}, 10, {1, 1}});
    d.slots.push_back({"arm", 1, "plain", Color::White()});
    Attachment plain, fancy;
    plain.size = {1, 1};
    fancy.size = {2, 2};
    d.skins.push_back({"default", {{0, "plain", plain}}});
    d.skins.push_back({"Fancy", {{0, "plain", fancy}}});
    AnimationData swing{"Swing", 1.0f, {}, {}, {}};
    swing.bones.push_back(
        {1, {{0.0f, 0.0f, {0, 0}, {1, 1}}, {1.0f, 90.0f, {0, 0}, {1, 1}}}, BoneTimeline::kRotate});
    swing.events = {{"Start", 0.0f, 0, 0.0f, {}}, {"Middle", 0.5f, 0, 0.0f, {}}, {"End", 1.0f, 0, 0.0f, {}}};
    d.animations.push_back(swing);
    d.animations.push_back({"Hop", 0.25f, {}, {}, {}});
    d.Finish();
    return d;
}

class AnimationStateTest : public ::testing::Test
{
protected:
    SkeletonData data = MakeData();
    AnimationState state{data};
    std::vector<std::string> log;

    void Listen(TrackEntry* e)
    {
        ASSERT_NE(e, nullptr);
        e->Event.Add([this](TrackEntry&, const EventData& ev) { log.push_back(ev.Name); });
        e->Complete.Add([this](TrackEntry& t) { log.push_back("complete " + t.Animation()->name); });
    }
    // `n` updates of `dt`, logging the update count before each callback's entries.
    void Run(int n, float dt)
    {
        for (int i = 0; i < n; ++i)
        {
            const std::size_t before = log.size();
            state.Update(dt);
            for (std::size_t k = before; k < log.size(); ++k)
                log[k] = std::to_string(i + 1) + ":" + log[k];
        }
    }
};

using Log = std::vector<std::string>;

TEST_F(AnimationStateTest, EventsAndCompletionsOfALoopFireOncePerPassOnTime)
{
    Listen(state.SetAnimation(0, "Swing", true));
    // Steps of 1/8 s are exact, so the boundaries fall where arithmetic says. An update covers
    // [from, to): "Start" in the first, "Middle" in the one that begins at 0.5; "End" and the
    // completion in the one that reaches the end of a pass, the next "Start" in the one after.
    Run(17, 0.125f);
    EXPECT_EQ(log, (Log{"1:Start", "5:Middle", "8:End", "8:complete Swing", "9:Start", "13:Middle", "16:End",
                        "16:complete Swing", "17:Start"}));
}

TEST_F(AnimationStateTest, ALongUpdateRaisesEverythingItPassed)
{
    Listen(state.SetAnimation(0, "Swing", true));
    state.Update(2.25f);
    EXPECT_EQ(log, (Log{"Start", "Middle", "End", "complete Swing", "Start", "Middle", "End",
                        "complete Swing", "Start"}));
}

// A loop set to start before its time 0 plays the end of a pass first: it reaches "End" and
// completes before its first "Start".
TEST_F(AnimationStateTest, ALoopStartedBeforeItsStartPlaysTheEndOfAPassFirst)
{
    TrackEntry* early = state.SetAnimation(0, "Swing", true);
    Listen(early);
    early->TrackTime = -0.375f;
    Run(5, 0.125f);
    EXPECT_EQ(log, (Log{"3:End", "3:complete Swing", "4:Start"}));
}

TEST_F(AnimationStateTest, AOneShotCompletesOnceAndHoldsItsLastPose)
{
    Listen(state.SetAnimation(0, "Swing", false));
    Run(12, 0.125f);
    EXPECT_EQ(log, (Log{"1:Start", "5:Middle", "8:End", "8:complete Swing"}));
    Skeleton skeleton(data);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.Bones()[1].rotation, 10.0f + 90.0f);
    EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
}

TEST_F(AnimationStateTest, TimeScaleAndStartTimeMoveTheTimings)
{
    TrackEntry* fast = state.SetAnimation(0, "Swing", false);
    Listen(fast);
    fast->TimeScale = 2.0f;
    Run(6, 0.125f);
    EXPECT_EQ(log, (Log{"1:Start", "3:Middle", "4:End", "4:complete Swing"}));

    log.clear();
    TrackEntry* late = state.SetAnimation(0, "Swing", false);
    Listen(late);
    late->TrackTime = 0.625f; // starts that far in: the earlier events are skipped
    Run(5, 0.125f);
    EXPECT_EQ(log, (Log{"3:End", "3:complete Swing"}));
}

TEST_F(AnimationStateTest, PoseFollowsTheAnimationTime)
{
    state.SetAnimation(0, "Swing", true);
    Skeleton skeleton(data);
    state.Update(0.25f);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(skeleton.Bones()[1].rotation, 10.0f + 22.5f, 1e-3f);
    EXPECT_NEAR(skeleton.Bones()[1].WorldRotation(), 32.5f, 1e-3f);
    EXPECT_NEAR(skeleton.Bones()[1].x, 1.0f, 1e-5f);
    state.Update(1.0f); // 1.25: the second pass at a quarter
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.Bones()[1].rotation, 32.5f, 1e-3f);
    state.ClearTrack(0);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.Bones()[1].rotation, 10.0f) << "no animation: the setup pose";
}

TEST_F(AnimationStateTest, ReplacingFromACompletionSilencesTheOldEntry)
{
    // As an enemy does: when the attack completes, go back to the idle loop.
    TrackEntry* attack = state.SetAnimation(0, "Swing", false);
    Listen(attack);
    attack->Complete.Add([this](TrackEntry&) { Listen(state.SetAnimation(0, "Hop", true)); });
    int ended = 0;
    attack->End.Add([&](TrackEntry&) { ++ended; });
    Run(10, 0.125f);
    EXPECT_EQ(log, (Log{"1:Start", "5:Middle", "8:End", "8:complete Swing", "10:complete Hop"}));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(state.GetCurrent(0)->Animation()->name, "Hop");
}

TEST_F(AnimationStateTest, QueuedAnimationFollowsAtTheEndOrAfterItsDelay)
{
    Listen(state.SetAnimation(0, "Hop", false));
    Listen(state.AddAnimation(0, "Swing", false, 0.0f));
    Run(3, 0.125f);
    EXPECT_EQ(log, (Log{"2:complete Hop", "3:Start"}));
    EXPECT_EQ(state.GetCurrent(0)->Animation()->name, "Swing");
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime, 0.125f);

    TrackEntry* later = state.AddAnimation(1, "Hop", false, 0.5f);
    Run(3, 0.125f);
    EXPECT_EQ(state.GetCurrent(1), later);
    Run(1, 0.125f);
    EXPECT_FLOAT_EQ(later->TrackTime, 0.0f) << "its delay has just run out";
    Run(1, 0.125f);
    EXPECT_FLOAT_EQ(later->TrackTime, 0.125f);
    EXPECT_EQ(state.SetAnimation(0, "NoSuchAnimation", true), nullptr);
}

TEST_F(AnimationStateTest, SkinsChangeThePicturesAndTheSetupPoseComesBack)
{
    Skeleton skeleton(data);
    EXPECT_FLOAT_EQ(skeleton.Slots()[0].attachment->size.x, 1.0f);
    EXPECT_TRUE(skeleton.SetSkin("Fancy"));
    EXPECT_FLOAT_EQ(skeleton.Slots()[0].attachment->size.x, 2.0f);
    EXPECT_FALSE(skeleton.SetSkin("Missing"));
    EXPECT_EQ(skeleton.SkinName(), "Fancy");
    skeleton.SetAttachment(0, "");
    EXPECT_EQ(skeleton.Slots()[0].attachment, nullptr);
    skeleton.Bones()[1].rotation = 77.0f;
    skeleton.SetToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.Bones()[1].rotation, 10.0f);
    ASSERT_NE(skeleton.Slots()[0].attachment, nullptr);
    EXPECT_FLOAT_EQ(skeleton.Slots()[0].attachment->size.x, 2.0f) << "in the current skin";
}

TEST_F(EngineTest, AssigningThePlayingAnimationDoesNotRestartIt)
{
    static const SkeletonData data = MakeData();
    auto& skeleton = scene().CreateObject("Hero").AddComponent<SkeletonAnimation>();
    skeleton.SetSkeletonData(data);
    skeleton.Loop = true;
    skeleton.SetAnimationName("Swing");
    for (int i = 0; i < 9; ++i)
    {
        skeleton.SetAnimationName("Swing"); // every frame, as the hero does
        Frames(1, 0.1f);
    }
    EXPECT_NEAR(skeleton.State().GetCurrent(0)->TrackTime, 0.9f, 1e-4f);
    skeleton.Loop = false; // the same name with another loop flag plays afresh
    skeleton.SetAnimationName("Swing");
    EXPECT_FLOAT_EQ(skeleton.State().GetCurrent(0)->TrackTime, 0.0f);
    skeleton.SetAnimationName("Hop");
    EXPECT_EQ(skeleton.AnimationName(), "Hop");
    // The game's time scale stops the skeleton with the rest of the game.
    engine.GetTime().SetTimeScale(0.0f);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(skeleton.State().GetCurrent(0)->TrackTime, 0.0f);
}
} // namespace

namespace
{
// Every bone's skeleton-space transform, to the bit.
std::vector<uint32_t> PoseBits(const Skeleton& s)
{
    std::vector<uint32_t> bits;
    for (const Skeleton::Bone& b : s.Bones())
        for (float f : {b.a, b.b, b.c, b.d, b.x, b.y})
            bits.push_back(std::bit_cast<uint32_t>(f));
    return bits;
}
} // namespace

// A skeleton posed frame after frame keeps each bone's local matrix while its pose holds:
// every kind of pose write must still reach the world transform exactly as a skeleton made
// with that pose as its setup pose computes it.
TEST_F(AnimationStateTest, PosingAgainAfterAPoseWriteMatchesAFreshSkeleton)
{
    using Write = void (*)(Vec2 & position, float& rotation, Vec2& scale);
    struct Case
    {
        const char* what;
        std::size_t bone;
        Write write;
    };
    const Case cases[] = {
        {"child turned", 1, [](Vec2&, float& r, Vec2&) { r = 47.0f; }},
        {"child stretched in x", 1, [](Vec2&, float&, Vec2& s) { s.x = 1.5f; }},
        {"child stretched in y", 1, [](Vec2&, float&, Vec2& s) { s.y = -0.5f; }},
        {"child moved", 1,
         [](Vec2& p, float&, Vec2&) {
             p = {2.0f, -1.0f};
         }},
        {"parent turned", 0, [](Vec2&, float& r, Vec2&) { r = 120.0f; }},
        // Equal to 0 but not the same bits: the sign reaches the sine and the drawn angle.
        {"root turned to -0", 0, [](Vec2&, float& r, Vec2&) { r = -0.0f; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Skeleton posed(data);
        posed.UpdateWorldTransform();
        Skeleton::Bone& b = posed.Bones()[c.bone];
        c.write(b.position, b.rotation, b.scale);
        posed.UpdateWorldTransform();

        SkeletonData changed = MakeData();
        BoneData& setup = changed.bones[c.bone];
        c.write(setup.position, setup.rotation, setup.scale);
        const Skeleton fresh(changed);
        EXPECT_EQ(PoseBits(posed), PoseBits(fresh));
    }
}

// The bone found last is found again with one compare: a lookup of any other name, or of a
// name that is not there, must still find what a search of the data finds.
TEST(SkeletonTest, FindBoneFindsTheFirstOfEachNameWhateverWasFoundBefore)
{
    SkeletonData d;
    d.bones.push_back({"root", -1, {0, 0}, 0, {1, 1}});
    d.bones.push_back({"arm", 0, {1, 0}, 0, {1, 1}});
    d.bones.push_back({"hand", 1, {1, 0}, 0, {1, 1}});
    d.bones.push_back({"arm", 0, {2, 0}, 0, {1, 1}}); // a second of the name: never the one found
    const Skeleton skeleton(d);
    const struct
    {
        const char* name;
        int bone; // -1: none
    } lookups[] = {{"arm", 1}, {"arm", 1},  {"hand", 2}, {"arm", 1}, {"nope", -1},
                   {"arm", 1}, {"root", 0}, {"", -1},    {"hand", 2}};
    for (const auto& l : lookups)
    {
        SCOPED_TRACE(l.name);
        const Skeleton::Bone* expected =
            l.bone < 0 ? nullptr : &skeleton.Bones()[static_cast<std::size_t>(l.bone)];
        EXPECT_EQ(skeleton.FindBone(l.name), expected);
    }
}

// A timeline's keys are found by walking forward from the first: every place a time can fall
// (before, on and between keys, on two keys of one time, past the end) must give the pose
// that interpolating between the right pair gives, and a timeline of one channel must leave
// the others at the setup pose.
TEST(SkeletonTest, PosesFromTheKeysAroundTheTimeAndOnlyTheChannelsSet)
{
    SkeletonData d;
    d.name = "Keys";
    d.bones.push_back({"root", -1, {0, 0}, 0, {1, 1}});
    d.bones.push_back({"arm", 0, {1, 2}, 10, {2, 3}});
    AnimationData wave{"Wave", 4.0f, {}, {}, {}};
    // Rotation keys at 0.5, 1, 2, 2 (a jump) and 3; the move keys set the position alone.
    wave.bones.push_back({1,
                          {{0.5f, 4.0f, {9, 9}, {9, 9}},
                           {1.0f, 8.0f, {9, 9}, {9, 9}},
                           {2.0f, 20.0f, {9, 9}, {9, 9}},
                           {2.0f, 40.0f, {9, 9}, {9, 9}},
                           {3.0f, 60.0f, {9, 9}, {9, 9}}},
                          BoneTimeline::kRotate});
    wave.bones.push_back(
        {1, {{0.0f, 0.0f, {0, 0}, {5, 5}}, {2.0f, 0.0f, {4, -2}, {5, 5}}}, BoneTimeline::kTranslate});
    d.animations.push_back(wave);
    d.Finish();

    struct Case
    {
        float time;
        float rotation;
        Vec2 position;
    };
    const Case cases[] = {
        {0.0f, 10.0f + 4.0f, {1, 2}},    // before the first rotation key
        {0.5f, 10.0f + 4.0f, {2, 1.5f}}, // on it
        {0.75f, 10.0f + 6.0f, {2.5f, 1.25f}},
        {1.0f, 10.0f + 8.0f, {3, 1}},     // on a middle key
        {1.5f, 10.0f + 14.0f, {4, 0.5f}}, // between two middle keys
        {2.0f, 10.0f + 40.0f, {5, 0}},    // on two keys of one time: the later one holds
        {2.5f, 10.0f + 50.0f, {5, 0}},    // after it, and past the last move key
        {3.0f, 10.0f + 60.0f, {5, 0}},    // on the last
        {3.5f, 10.0f + 60.0f, {5, 0}},    // past it
        // A time gone to NaN takes the first keys, not a read past the last one.
        {std::numeric_limits<float>::quiet_NaN(), 10.0f + 4.0f, {1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        AnimationState state(d);
        TrackEntry* e = state.SetAnimation(0, "Wave", false);
        ASSERT_NE(e, nullptr);
        e->TrackTime = c.time;
        state.Update(0.0f);
        Skeleton skeleton(d);
        state.Apply(skeleton);
        const Skeleton::Bone& arm = skeleton.Bones()[1];
        EXPECT_FLOAT_EQ(arm.rotation, c.rotation);
        EXPECT_FLOAT_EQ(arm.position.x, c.position.x);
        EXPECT_FLOAT_EQ(arm.position.y, c.position.y);
        EXPECT_EQ(arm.scale, Vec2(2, 3)) << "no timeline sets the scale";
    }
}
