/*
 * Creates UI objects as children of a given parent, in the parent's own scene, and equips them
 * with text or an image. Node and FullScreen supply the object and its RectTransform, and Label or
 * Picture then adds the visible part to it.
 */
#include "scenes/HudKit.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gm::hudkit
{
// The anchor is a fraction of the parent's rectangle and the pivot a fraction of the new one.
GameObject& Node(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot)
{
    GameObject& o = parent.GetScene().CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>().Place(anchor, position, size, pivot);
    return o;
}

GameObject& FullScreen(GameObject& parent, const char* name)
{
    GameObject& o = parent.GetScene().CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>().Stretch();
    return o;
}

ui::Text& Label(GameObject& o, std::string_view text, float size, ui::Text::Alignment align, Color color)
{
    auto& t = o.AddComponent<ui::Text>();
    t.FontSize = size;
    t.Bold = true;
    t.Align = align;
    t.Color = color;
    t.ShadowOffset = {3.0f, -3.0f};
    // Text laid over a button must let the tap through to the image beneath.
    t.RaycastTarget = false;
    t.WrapWords = false;
    t.SetText(text);
    return t;
}

ui::Image& Picture(GameObject& o, const Sprite& sprite, Color color, bool raycast)
{
    auto& image = o.AddComponent<ui::Image>();
    image.Sprite = sprite;
    image.Color = color;
    image.RaycastTarget = raycast;
    return image;
}
} // namespace gm::hudkit
