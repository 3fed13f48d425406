#pragma once

#include "platform/core/Component.h"
#include "platform/render/Rect.h"

#include <vector>

namespace gm
{
class IRenderer;
struct RenderContext;
} // namespace gm

namespace gm::ui
{
// The root of a UI tree. On screen it is laid out at 1920 × 1080 and scaled to the game's
// letterboxed 16:9 view; in the world (a health bar over a character) it is a rectangle of
// WorldSize canvas units centred on its object, WorldScale world units per canvas unit.
// Children are drawn in hierarchy order, so later siblings cover earlier ones; pointers go
// to the top-most thing under them, and canvases of higher SortOrder cover lower ones.
class Canvas : public Component
{
public:
    enum class RenderMode
    {
        ScreenSpaceOverlay,
        WorldSpace,
    };
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    RenderMode Mode = RenderMode::ScreenSpaceOverlay;
    int SortOrder = 0;
    Vec2 WorldSize{200.0f, 40.0f};
    float WorldScale = 0.01f;

    Canvas();
    ~Canvas() override;

    // A screen canvas makes sure pointers are routed (an EventSystem exists), also after
    // the scene that held the event system was unloaded.
    void Awake() override;
    void LateUpdate() override;

    static Rect ReferenceRect() { return {0.0f, 0.0f, kReferenceWidth, kReferenceHeight}; }
    // The canvas's own rectangle in canvas units.
    Rect LocalRect() const;

    // The canvas area in a screen or target of that size (the letterboxed view).
    static Rect ViewFor(Vec2 screenSize);
    // Target pixels per canvas unit there.
    static float ScaleFor(Vec2 screenSize);
    static Vec2 ScreenToCanvas(Vec2 screenPoint, Vec2 screenSize);

    void Render(IRenderer& renderer, const Rect& view);
    void RenderInWorld(const RenderContext& context);
    // The top-most object under the point that takes pointers: a graphic marked as a raycast
    // target, or an object with a pointer handler. Switched-off objects, canvas groups that
    // do not block raycasts, and masks hide what they cover.
    GameObject* Raycast(Vec2 screenPoint, Vec2 screenSize) const;

    // Every canvas alive, in no particular order.
    static const std::vector<Canvas*>& All();
    // Creation order, which settles draw order between canvases of the same sort order.
    uint64_t Serial() const { return _serial; }

private:
    uint64_t _serial;
    std::size_t _listIndex;
};
} // namespace gm::ui
