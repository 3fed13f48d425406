/*
 * Builds the dispatch text and fades a graphic in, one step per frame.
 */
#include "sceneflow/DispatchMessage.h"

#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace gm::DispatchMessage
{
std::string Text(std::string_view designation)
{
    return std::string(kPrefix) + std::string(designation);
}

Routine FadeIn(Handle<ui::Graphic> graphic, float afterSeconds, float duration, const Time& time)
{
    if (afterSeconds > 0.0f)
        co_await WaitForSeconds(afterSeconds);
    // The handle is resolved anew after each wait, as the graphic may go between frames.
    while (ui::Graphic* g = graphic.Get())
    {
        if (g->Color.a >= 1.0f)
            break;
        // With duration 0.5, a 0.1 s frame adds 0.2.
        g->Color.a = std::min(g->Color.a + time.DeltaTime() / duration, 1.0f);
        co_await NextFrame();
    }
}
} // namespace gm::DispatchMessage
