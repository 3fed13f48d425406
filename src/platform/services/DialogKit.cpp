/*
 * Builds dialog parts as game objects: a canvas with a shade over it, then cards, labels and
 * buttons placed from the centre of their parent. OpenLayer returns the shade, which is a child of
 * the canvas object, so reaching the whole layer from it takes a step up to the transform root.
 * Card and the shade are meant as parents for the parts that follow.
 */
#include "platform/services/DialogKit.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace gm::dialog
{
namespace
{
GameObject& Child(GameObject& parent, std::string_view name, Vec2 offset, Vec2 size)
{
    GameObject& o = parent.GetScene().CreateObject(std::string(name), &parent);
    o.AddComponent<ui::RectTransform>().Place({0.5f, 0.5f}, offset, size);
    return o;
}
} // namespace

GameObject& OpenLayer(Engine& engine, std::string_view name, int sortOrder)
{
    return OpenLayer(engine.PersistentScene(), name, sortOrder);
}

GameObject& OpenLayer(Scene& scene, std::string_view name, int sortOrder)
{
    GameObject& root = scene.CreateObject(std::string(name));
    root.AddComponent<ui::Canvas>().SortOrder = sortOrder;
    GameObject& shade = root.GetScene().CreateObject("Shade", &root);
    shade.AddComponent<ui::RectTransform>().Stretch();
    // A raycast target over the whole screen: a tap beside the card reaches nothing below.
    shade.AddComponent<ui::Image>().Color = kShade;
    return shade;
}

GameObject& Card(GameObject& parent, Vec2 size, Vec2 offset, Color fill)
{
    // The edge is a larger rectangle behind the face: 8 units more on each axis leaves 4 showing
    // on every side, so a 1100 × 560 card has an 1108 × 568 edge. The offset moves the edge, and
    // the face sits centred on it.
    GameObject& edge = Child(parent, "Card", offset, size + Vec2(8.0f));
    edge.AddComponent<ui::Image>().Color = kCardEdge;
    GameObject& card = Child(edge, "Face", {0.0f, 0.0f}, size);
    card.AddComponent<ui::Image>().Color = fill;
    return card;
}

ui::Text& Label(GameObject& parent, std::string_view text, Vec2 offset, Vec2 size, float fontSize,
                ui::Text::Alignment align, Color color)
{
    GameObject& o = Child(parent, "Label", offset, size);
    auto& label = o.AddComponent<ui::Text>();
    label.FontSize = fontSize;
    label.Align = align;
    label.Color = color;
    // A label takes no pointer, so a tap on a button's caption goes to the button beneath it.
    label.RaycastTarget = false;
    label.RichText = false;
    label.SetText(text);
    return label;
}

ui::Button& Button(GameObject& parent, std::string_view label, Vec2 offset, Vec2 size,
                   std::function<void()> onClick, Color fill)
{
    GameObject& o = Child(parent, std::string(label) + "Button", offset, size);
    o.AddComponent<ui::Image>().Color = fill;
    auto& button = o.AddComponent<ui::Button>();
    // An empty std::function would throw when called, so it is not added; the button then shows
    // but has no listener from here.
    if (onClick)
        button.OnClick.AddListener(std::move(onClick));
    ui::Text& text = Label(o, label, {0.0f, 0.0f}, size, 40.0f);
    text.Bold = true;
    return button;
}
} // namespace gm::dialog
