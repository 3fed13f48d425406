#pragma once

#include "platform/render/Rect.h"

namespace gm
{
class IRenderer;
}

namespace gm::ui
{
// What a graphic draws with: the target and the canvas-to-pixels mapping.
struct UiDrawContext
{
    IRenderer& renderer;
    Rect view;          // the canvas's area in target pixels
    float scale = 1.0f; // target pixels per canvas unit

    Rect ToPixels(const Rect& canvasRect) const
    {
        return {view.x + canvasRect.x * scale, view.y + canvasRect.y * scale, canvasRect.width * scale,
                canvasRect.height * scale};
    }
};
} // namespace gm::ui
