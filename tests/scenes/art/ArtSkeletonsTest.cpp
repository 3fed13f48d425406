// The skeletons the game code names things in: their animations, events and skins exist.
#include "platform/animation/SkeletonData.h"
#include "scenes/art/EnemyArt.h"
#include "scenes/art/RobotArt.h"
#include "scenes/art/ZombieArt.h"

#include <gtest/gtest.h>

using namespace gm;

namespace
{
bool HasEvent(const AnimationData* a, std::string_view name)
{
    if (!a)
        return false;
    for (const EventData& e : a->events)
        if (e.Name == name)
            return true;
    return false;
}

TEST(ArtSkeletons, NameWhatTheGameCodeAsksFor)
{
    struct Case
    {
        const SkeletonData& data;
        std::vector<std::string_view> animations;
        std::vector<std::pair<std::string_view, std::string_view>> events; // animation, event
    };
    const Case cases[] = {
        {art::RobotSkeleton(),
         {"Run", "Fly", "Idle", "Landing", "DieRunning", "DieFlying"},
         {{"Run", "Footstep"}, {"Landing", "Landed"}}},
        {art::ZombieSkeleton(), {"Walk", "Attack", "SpecialAttack", "GrabMissed", "Death"}, {}},
        {art::DroneSkeleton(), {"Fly", "Attack", "Death"}, {}},
        {art::MiniBossSkeleton(),
         {"Walk", "Idle", "Laser", "DroneSpawn", "Stomp", "Death"},
         {{"Laser", "LaserStart"}, {"DroneSpawn", "DroneSpawn"}, {"Stomp", "Stomp"}, {"Death", "DeathEnd"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.data.name);
        for (std::string_view a : c.animations)
            EXPECT_NE(c.data.FindAnimation(a), nullptr) << a;
        for (const auto& [a, e] : c.events)
            EXPECT_TRUE(HasEvent(c.data.FindAnimation(a), e)) << a << "/" << e;
        for (const SlotData& s : c.data.slots)
            EXPECT_GE(s.bone, 0);
    }
    // The grab that misses is played from 3 s in, so it must be longer than that.
    EXPECT_GT(art::ZombieSkeleton().FindAnimation("GrabMissed")->duration, 3.0f);
    // The landing event sits at the very end of the landing.
    const AnimationData* landing = art::RobotSkeleton().FindAnimation("Landing");
    EXPECT_FLOAT_EQ(landing->events.back().Time, landing->duration);
    for (std::string_view skin : art::RobotSkinNames())
        EXPECT_NE(art::RobotSkeleton().FindSkin(skin), nullptr) << skin;
    EXPECT_NE(art::ZombieSkeleton().FindSkin("Green"), nullptr);
    EXPECT_NE(art::ZombieSkeleton().FindSkin("Blue"), nullptr);
}
} // namespace
