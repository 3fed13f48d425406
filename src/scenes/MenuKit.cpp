/*
 * Small builders that the menu scenes stack on one another. Node and FullScreen create a child
 * object with its rectangle; Caption and Picture put a text or an image on an object that already
 * exists; Label, PictureNode, Button and Window combine these into finished pieces. They return
 * references into the scene, so callers go on to adjust colours, image types or components after
 * the call.
 */
#include "scenes/MenuKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/art/Palette.h"
#include "scenes/art/UiArt.h"

namespace gm::menu
{
namespace palette = art::palette;

GameObject& Node(GameObject& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot)
{
    GameObject& o = parent.GetScene().CreateObject(std::string(name), &parent);
    o.AddComponent<ui::RectTransform>().Place(anchor, position, size, pivot);
    return o;
}

GameObject& FullScreen(GameObject& parent, std::string_view name)
{
    GameObject& o = parent.GetScene().CreateObject(std::string(name), &parent);
    o.AddComponent<ui::RectTransform>().Stretch();
    return o;
}

GameObject& CaptionBox(GameObject& button)
{
    constexpr Vec2 kMargin{20.0f, 6.0f};
    GameObject& o = FullScreen(button, "Label");
    // On a stretched rectangle SizeDelta is added to the parent's size, hence the minus sign, and
    // twice the margin because it counts on both sides. A 300 by 100 button leaves 260 by 88 for
    // its caption.
    o.GetComponent<ui::RectTransform>()->SizeDelta = -2.0f * kMargin;
    return o;
}

ui::Text& Label(GameObject& parent, std::string_view name, std::string_view text, Vec2 position, Vec2 size,
                float fontSize, ui::Text::Alignment align, Color color)
{
    return Caption(Node(parent, name, {0.5f, 0.5f}, position, size), text, fontSize, align, color);
}

ui::Text& Caption(GameObject& o, std::string_view text, float fontSize, ui::Text::Alignment align,
                  Color color, bool wrapWords)
{
    auto& t = o.AddComponent<ui::Text>();
    t.FontSize = fontSize;
    t.Bold = true;
    t.Align = align;
    t.Color = color;
    t.ShadowOffset = {3.0f, -3.0f};
    t.RaycastTarget = false;
    t.WrapWords = wrapWords;
    t.SetText(text);
    return t;
}

ui::Image& Picture(GameObject& object, const Sprite& sprite, Color color, bool raycast)
{
    auto& image = object.AddComponent<ui::Image>();
    image.Sprite = sprite;
    image.Color = color;
    image.RaycastTarget = raycast;
    return image;
}

ui::Image& PictureNode(GameObject& parent, std::string_view name, const Sprite& sprite, Vec2 position,
                       Vec2 size, Color color)
{
    // Icons and pictures keep their proportions.
    ui::Image& image = Picture(Node(parent, name, {0.5f, 0.5f}, position, size), sprite, color);
    // Without a texture there are no proportions to keep, so the picture simply fills its box.
    image.PreserveAspect = static_cast<bool>(sprite.texture);
    return image;
}

ui::Button& Button(GameObject& parent, std::string_view name, std::string_view caption, Vec2 position,
                   Vec2 size, std::function<void()> onClick, Color fill, float fontSize)
{
    GameObject& o = Node(parent, name, {0.5f, 0.5f}, position, size);
    auto& image = Picture(o, art::ButtonSprite(), fill, true);
    image.PreserveAspect = false;
    image.ImageType = ui::Image::Type::Sliced;
    auto& button = o.AddComponent<ui::Button>();
    button.TargetGraphic = Handle<ui::Graphic>(&image);
    // Many callers pass no function and react through a component on the button instead. Calling
    // an empty std::function throws, so one is never registered.
    if (onClick)
        button.OnClick.AddListener(std::move(onClick));
    Caption(CaptionBox(o), caption, fontSize, ui::Text::Alignment::MiddleCenter, Color::Hex(0xf3f0ff));
    return button;
}

// Callers fetch the inner frame with FindChild("Panel") and add their content to it, so that name
// must stay. The title keeps 70 units below the top edge: a panel 900 high puts it at y 380.
GameObject& Window(GameObject& canvas, std::string_view name, std::string_view title, Vec2 size)
{
    GameObject& window = FullScreen(canvas, name);
    Picture(window, Sprite{}, Color(0.0f, 0.0f, 0.0f, 0.6f), true);
    GameObject& panel = Node(window, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto& frame = Picture(panel, art::PanelSprite(), Color::White(), true);
    frame.PreserveAspect = false;
    frame.ImageType = ui::Image::Type::Sliced;
    Label(panel, "Title", title, {0.0f, size.y * 0.5f - 70.0f}, {size.x - 80.0f, 90.0f}, 64.0f,
          ui::Text::Alignment::MiddleCenter, palette::kHazard);
    // Content can still be added while the window is off; a ToggleUIWindow elsewhere brings it up.
    window.SetActive(false);
    return window;
}
} // namespace gm::menu
