#pragma once

#include "platform/render/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace gm
{
class IRenderer;

// What our video player plays: a few drawn shots, each for its duration. A shot draws
// itself into a rectangle given how far through it is (0..1).
struct Storyboard
{
    struct Shot
    {
        float duration = 1.0f;
        std::function<void(IRenderer& renderer, const Rect& frame, float progress)> draw;
    };
    std::string name;
    std::vector<Shot> shots;

    float Length() const;
    // The shot playing at `time` and how far through it, or -1 past the end.
    int ShotAt(float time, float& progress) const;
};
} // namespace gm
