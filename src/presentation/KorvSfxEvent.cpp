/*
 * Keeps one process-wide list of listener pointers, which it does not own, and passes each request
 * to them in turn. A nesting counter lets the list change during a call: removals leave a null,
 * additions go to the end, and the outermost call erases the nulls.
 */
#include "presentation/KorvSfxEvent.h"

#include <algorithm>
#include <vector>

namespace gm
{
namespace
{
struct Channel
{
    std::vector<KorvSfxEvent::IListener*> listeners;
    // Depth of nested Trigger calls; while it is above zero, entries must keep their positions.
    int triggering = 0;
};

Channel& TheChannel()
{
    static Channel channel;
    return channel;
}
} // namespace

void KorvSfxEvent::Register(IListener& listener)
{
    Channel& c = TheChannel();
    if (std::find(c.listeners.begin(), c.listeners.end(), &listener) == c.listeners.end())
        c.listeners.push_back(&listener);
}

void KorvSfxEvent::Unregister(IListener& listener)
{
    Channel& c = TheChannel();
    auto it = std::find(c.listeners.begin(), c.listeners.end(), &listener);
    if (it == c.listeners.end())
        return;
    // While a trigger walks the list, only blank the entry; the walk removes the blanks.
    if (c.triggering > 0)
        *it = nullptr;
    else
        c.listeners.erase(it);
}

void KorvSfxEvent::Trigger(const AudioClip* clipToPlay, const AudioMixerGroup* audioGroup, float volume,
                           float pitch)
{
    Channel& c = TheChannel();
    // Fixing the count leaves out listeners appended during the walk, and indexing stays valid
    // when push_back reallocates the vector.
    const std::size_t count = c.listeners.size();
    ++c.triggering;
    for (std::size_t i = 0; i < count; ++i)
        if (IListener* listener = c.listeners[i])
            listener->OnSfxEvent(clipToPlay, audioGroup, volume, pitch);
    // A nested trigger drops the depth from 2 to 1 and erases nothing, as the outer walk still
    // indexes the list.
    if (--c.triggering == 0)
        std::erase(c.listeners, nullptr);
}

std::size_t KorvSfxEvent::ListenerCount()
{
    const Channel& c = TheChannel();
    return static_cast<std::size_t>(std::count_if(c.listeners.begin(), c.listeners.end(),
                                                  [](const IListener* l) { return l != nullptr; }));
}
} // namespace gm
