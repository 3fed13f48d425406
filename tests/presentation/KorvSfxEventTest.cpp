/*
 * Checks the static sound-effect event: who receives a trigger, and what happens when listeners
 * come and go. The listener list is shared by the whole process, so each test must leave it empty
 * for the next.
 */
#include "presentation/KorvSfxEvent.h"

#include "AudioFixture.h"
#include "platform/core/Transform.h"

namespace
{
class KorvSfxEventTest : public AudioTest
{
};

TEST_F(KorvSfxEventTest, TriggerWithoutAListenerDoesNothing)
{
    // Sound() is not called in this test, so no sound manager has registered itself here.
    ASSERT_EQ(gm::KorvSfxEvent::ListenerCount(), 0u);
    const std::size_t objects = engine.ObjectCount();
    gm::KorvSfxEvent::Trigger(&shortClip, nullptr, 1.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(engine.ObjectCount(), objects);
}

TEST_F(KorvSfxEventTest, TheSoundManagerPlaysRequestsWhileItIsOn)
{
    gm::SoundManager& sound = Sound();
    sound.GetTransform().SetPosition(gm::Vec3(4, 5, 0));
    EXPECT_EQ(gm::KorvSfxEvent::ListenerCount(), 1u);

    gm::KorvSfxEvent::Trigger(&shortClip, nullptr, 0.1f, 2.0f);
    const gm::GameObject* played = scene().Find("TempAudio");
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->GetTransform().Position(), gm::Vec3(4, 5, 0));
    // Volume and pitch of the request are not used: the manager's own volume is.
    EXPECT_FLOAT_EQ(played->GetComponent<gm::AudioSource>()->Volume, sound.SfxVolume);

    // Switching the object off must also take the manager off the listener list.
    sound.GetGameObject().SetActive(false);
    EXPECT_EQ(gm::KorvSfxEvent::ListenerCount(), 0u);
    gm::KorvSfxEvent::Trigger(&shortClip, nullptr, 1.0f, 1.0f);
    // No frame has passed, so the one object is from the first request; the second added none.
    EXPECT_EQ(Count("TempAudio"), 1);
}

TEST_F(KorvSfxEventTest, ListenersMayLeaveWhileATriggerIsUnderWay)
{
    struct Listener : gm::KorvSfxEvent::IListener
    {
        Listener* alsoRemove = nullptr;
        int calls = 0;
        void OnSfxEvent(const gm::AudioClip*, const gm::AudioMixerGroup*, float, float) override
        {
            ++calls;
            gm::KorvSfxEvent::Unregister(*this);
            if (alsoRemove)
                gm::KorvSfxEvent::Unregister(*alsoRemove);
        }
    };
    // These live on the stack, so both must be off the list before the test returns; the first
    // trigger sees to that.
    Listener first, second;
    first.alsoRemove = &second;
    gm::KorvSfxEvent::Register(first);
    gm::KorvSfxEvent::Register(second);
    // Were the repeat kept as a second entry, it could show as an extra call or a leftover
    // listener.
    gm::KorvSfxEvent::Register(first); // twice is once

    gm::KorvSfxEvent::Trigger(&shortClip, nullptr, 1.0f, 1.0f);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0); // removed before its turn
    EXPECT_EQ(gm::KorvSfxEvent::ListenerCount(), 0u);
    gm::KorvSfxEvent::Trigger(&shortClip, nullptr, 1.0f, 1.0f);
    EXPECT_EQ(first.calls, 1);
}
} // namespace
