#pragma once

#include <cstddef>

namespace gm
{
class AudioClip;
struct AudioMixerGroup;

// The process-wide channel for "play this effect" requests from code that holds no sound
// manager: whoever listens (the sound manager) plays them.
class KorvSfxEvent
{
public:
    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnSfxEvent(const AudioClip* clipToPlay, const AudioMixerGroup* audioGroup, float volume,
                                float pitch) = 0;
    };

    // Registering a listener twice keeps one entry. A listener must unregister before it goes away.
    static void Register(IListener& listener);
    static void Unregister(IListener& listener);
    // Calls every listener, in registration order; nothing happens without one. Listeners
    // may register or unregister from inside the call (a newcomer hears the next trigger).
    static void Trigger(const AudioClip* clipToPlay, const AudioMixerGroup* audioGroup, float volume,
                        float pitch);
    static std::size_t ListenerCount();
};
} // namespace gm
