/*
 * Builds a canvas with two touch zones that split the screen between left and right. Each zone is
 * an empty rectangle with a TouchZone bound to its action.
 */
#include "scenes/ControlOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "run/TouchZone.h"

namespace gm
{
namespace
{
void AddZone(Scene& scene, GameObject& parent, const char* name, float fromX, float toX,
             TouchZone::TouchZoneActions binding)
{
    GameObject& zone = scene.CreateObject(name, &parent);
    auto& rect = zone.AddComponent<ui::RectTransform>();
    // The anchors are fractions of the parent, which is stretched over the canvas. With no size
    // added, the zone fills exactly its share at any resolution, and the two halves meet at 0.5
    // without a gap.
    rect.AnchorMin = Vec2(fromX, 0.0f);
    rect.AnchorMax = Vec2(toX, 1.0f);
    rect.SizeDelta = Vec2(0.0f);
    zone.AddComponent<ui::CanvasGroup>();
    zone.AddConfigured<TouchZone>(
        [binding](TouchZone& z)
        {
            z.TouchZoneBinding = binding;
            z.SendPressedEvent = true;
        });
}
} // namespace

GameObject& AddControlOverlay(Scene& scene)
{
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    GameObject& leftRight = scene.CreateObject("LeftRight", &canvas);
    leftRight.AddComponent<ui::RectTransform>().Stretch();
    AddZone(scene, leftRight, "LeftZone", 0.0f, 0.5f, TouchZone::TouchZoneActions::Left);
    AddZone(scene, leftRight, "RightZone", 0.5f, 1.0f, TouchZone::TouchZoneActions::Right);
    return canvas;
}
} // namespace gm
