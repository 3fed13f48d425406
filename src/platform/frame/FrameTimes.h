#pragma once

#include <cstddef>
#include <vector>

namespace gm
{
// The lengths of the last frames (a window's game work: logic and physics), for the F3
// overlay's 99.9th percentile and longest frame. The room for `capacity` frames is taken once;
// adding a frame never allocates, and once full the oldest frame makes way.
class FrameTimes
{
public:
    explicit FrameTimes(std::size_t capacity = 20000);

    void Add(float ms);
    std::size_t Count() const { return _count; }

    struct Summary
    {
        std::size_t frames = 0;
        float p999Ms = 0.0f;
        float longestMs = 0.0f;
    };
    // Over the frames held. Sorts a copy: call it now and then, not every frame.
    Summary Summarise();

private:
    std::vector<float> _ring;
    std::vector<float> _scratch;
    std::size_t _next = 0;
    std::size_t _count = 0;
};
} // namespace gm
