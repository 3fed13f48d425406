/*
 * Frame lengths go into a fixed ring, and a summary works on a copy of the filled part, so the
 * ring's order is never disturbed.
 */
#include "platform/frame/FrameTimes.h"

#include <algorithm>

namespace gm
{
FrameTimes::FrameTimes(std::size_t capacity) : _ring(std::max<std::size_t>(capacity, 1), 0.0f)
{
    _scratch.reserve(_ring.size());
}

void FrameTimes::Add(float ms)
{
    _ring[_next] = ms;
    _next = (_next + 1) % _ring.size();
    _count = std::min(_count + 1, _ring.size());
}

FrameTimes::Summary FrameTimes::Summarise()
{
    Summary s;
    s.frames = _count;
    if (_count == 0)
        return s;
    // Until the ring is full the filled slots are the first `_count`; after that they are all of
    // it.
    _scratch.assign(_ring.begin(), _ring.begin() + static_cast<std::ptrdiff_t>(_count));
    // The frame below which 99.9% of the frames fall: of 20,000, the 20th longest.
    const std::size_t rank = std::min(_count - 1, _count * 999 / 1000);
    std::nth_element(_scratch.begin(), _scratch.begin() + static_cast<std::ptrdiff_t>(rank), _scratch.end());
    s.p999Ms = _scratch[rank];
    // nth_element leaves nothing shorter than the rank's value after it, so the longest must be in
    // this tail.
    s.longestMs = *std::max_element(_scratch.begin() + static_cast<std::ptrdiff_t>(rank), _scratch.end());
    return s;
}
} // namespace gm
