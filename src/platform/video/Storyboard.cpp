/*
 * Turns a playback time into a shot by walking the durations in order, with negative ones counted
 * as zero.
 */
#include "platform/video/Storyboard.h"

#include <algorithm>

namespace gm
{
float Storyboard::Length() const
{
    float total = 0.0f;
    for (const Shot& s : shots)
        total += std::max(s.duration, 0.0f);
    return total;
}

int Storyboard::ShotAt(float time, float& progress) const
{
    float start = 0.0f;
    for (std::size_t i = 0; i < shots.size(); ++i)
    {
        const float d = std::max(shots[i].duration, 0.0f);
        // The end is exclusive: with shots of 2 and 3 seconds, time 2 gives shot 1 at progress 0.
        if (time < start + d)
        {
            progress = d > 0.0f ? std::clamp((time - start) / d, 0.0f, 1.0f) : 1.0f;
            return static_cast<int>(i);
        }
        start += d;
    }
    progress = 1.0f;
    return -1;
}
} // namespace gm
