/*
 * Looks at the renderer's pixels one by one and counts those that meet a condition, so tests can
 * compare a count with the area it was taken from.
 */
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/SoftwareRenderer.h"

#include <cmath>
#include <functional>

// Reads back what the software renderer drew, in its own coordinates (origin lower-left).
struct PixelProbe
{
    // Only a reference: the renderer has to outlive the probe.
    const gm::SoftwareRenderer& r;

    gm::Color At(int x, int y) const { return r.PixelAt(x, y); }

    // Pixels inside `rect` (whole pixels by centre) for which `pred` holds.
    int Count(const gm::Rect& rect, const std::function<bool(const gm::Color&)>& pred) const
    {
        // Walks the screen and not the rectangle, so parts of `rect` outside the screen count for
        // nothing, in Area as well.
        int n = 0;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                if (rect.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) &&
                    pred(At(x, y)))
                    ++n;
        return n;
    }
    int Area(const gm::Rect& rect) const
    {
        return Count(rect, [](const gm::Color&) { return true; });
    }

    // Compares each channel on its own and ignores alpha.
    static bool Near(const gm::Color& a, const gm::Color& b, float tolerance = 0.02f)
    {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
               std::fabs(a.b - b.b) <= tolerance;
    }
    static std::function<bool(const gm::Color&)> Is(const gm::Color& c, float tolerance = 0.02f)
    {
        return [c, tolerance](const gm::Color& p) { return Near(p, c, tolerance); };
    }
};
