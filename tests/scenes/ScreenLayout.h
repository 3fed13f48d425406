#pragma once

// What a player would call a broken screen, measured the way the screen draws itself: each
// label's drawn lines (ui::Text::DrawnBounds after a frame rendered at 1920 x 1080, where target
// pixels are canvas units) against its own box, the panels and buttons that hold it, the other
// labels and the pictures and buttons beside it.

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace screen_layout
{
// Half a pixel of anti-aliasing either way is not a fault.
constexpr float kSlack = 1.0f;

inline bool Inside(const gm::Rect& inner, const gm::Rect& outer)
{
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.XMax() <= outer.XMax() + kSlack && inner.YMax() <= outer.YMax() + kSlack;
}

// A caption this close to its button's side reads as spilling over it.
constexpr float kButtonMargin = 8.0f;

inline gm::Rect Inset(const gm::Rect& r, float by)
{
    return {r.x + by, r.y, r.width - 2.0f * by, r.height};
}

inline bool Overlap(const gm::Rect& a, const gm::Rect& b)
{
    return a.x < b.XMax() - kSlack && b.x < a.XMax() - kSlack && a.y < b.YMax() - kSlack &&
           b.y < a.YMax() - kSlack;
}

inline std::string Describe(const gm::GameObject& o)
{
    std::string path = o.Name();
    for (const gm::Transform* t = o.GetTransform().Parent(); t && path.size() < 80; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

inline std::string Describe(const gm::ui::Text& t)
{
    return Describe(t.GetGameObject()) + " \"" + t.GetText() + "\"";
}

inline bool IsAncestor(const gm::GameObject& a, const gm::GameObject& of)
{
    for (const gm::Transform* t = of.GetTransform().Parent(); t; t = t->Parent())
        if (&t->GetGameObject() == &a)
            return true;
    return false;
}

struct Box
{
    const gm::GameObject* object;
    gm::Rect rect;
    bool clips;  // a list's viewport: what scrolls out of it is cut, not a fault
    bool button; // a caption on it keeps clear of its edges
};

// Everything drawn under `root` (itself included): labels with their lines, and the boxes of
// pictures and buttons.
struct Screen
{
    std::vector<const gm::ui::Text*> texts;
    std::vector<Box> boxes;

    explicit Screen(const gm::GameObject& root) { Walk(root); }

    void Walk(const gm::GameObject& o)
    {
        if (!o.ActiveInHierarchy())
            return;
        const auto* rt = o.GetComponent<gm::ui::RectTransform>();
        bool boxed = false, button = false;
        for (const auto& c : o.Components())
        {
            if (auto* t = dynamic_cast<const gm::ui::Text*>(c.get()))
            {
                if (t->Enabled() && t->Color.a > 0.0f && !t->GetText().empty() &&
                    t->DrawnBounds().width > 0.0f)
                    texts.push_back(t);
            }
            else if (auto* image = dynamic_cast<const gm::ui::Image*>(c.get()))
                boxed = boxed || (image->Enabled() && image->Color.a > 0.0f);
            else if (dynamic_cast<const gm::ui::Selectable*>(c.get()))
                boxed = button = true;
        }
        if (boxed && rt)
            boxes.push_back({&o, rt->CanvasRect(),
                             o.GetComponent<gm::ui::RectMask>() || o.GetComponent<gm::ui::ScrollList>(), button});
        for (const gm::Transform* child : o.GetTransform().Children())
            Walk(child->GetGameObject());
    }

    // What of `r` (a rectangle under `o`) the lists' viewports above `o` leave to be seen.
    gm::Rect Visible(gm::Rect r, const gm::GameObject& o) const
    {
        for (const Box& b : boxes)
            if (b.clips && IsAncestor(*b.object, o))
            {
                const float x0 = std::max(r.x, b.rect.x), y0 = std::max(r.y, b.rect.y);
                const float x1 = std::min(r.XMax(), b.rect.XMax()), y1 = std::min(r.YMax(), b.rect.YMax());
                r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
        return r;
    }

    std::vector<std::string> Faults() const
    {
        std::vector<std::string> faults;
        // Labels scrolled out of their list are not seen; of the others, what their lists show.
        std::vector<const gm::ui::Text*> shown;
        std::vector<gm::Rect> seen;
        for (const gm::ui::Text* t : texts)
        {
            const gm::Rect r = Visible(t->DrawnBounds(), t->GetGameObject());
            if (r.width > kSlack && r.height > kSlack)
            {
                shown.push_back(t);
                seen.push_back(r);
            }
        }
        for (std::size_t k = 0; k < shown.size(); ++k)
        {
            const gm::ui::Text* t = shown[k];
            const gm::Rect lines = t->DrawnBounds();
            const gm::Rect own = t->GetGameObject().GetComponent<gm::ui::RectTransform>()->CanvasRect();
            if (!Inside(lines, own))
                faults.push_back(Describe(*t) + " overflows its box");
            for (const Box& b : boxes)
            {
                if (b.object == &t->GetGameObject())
                    continue;
                // A picture or button that holds the label's box is its ground: the lines stay on
                // it. Any other is beside it: the lines keep off it.
                const bool ground = IsAncestor(*b.object, t->GetGameObject()) || Inside(own, b.rect);
                if (ground && !b.clips && !Inside(lines, b.rect))
                    faults.push_back(Describe(*t) + " spills out of " + Describe(*b.object));
                else if (ground && b.button && !Inside(lines, Inset(b.rect, kButtonMargin)))
                    faults.push_back(Describe(*t) + " runs to the edge of " + Describe(*b.object));
                else if (!ground && Overlap(seen[k], Visible(b.rect, *b.object)))
                    faults.push_back(Describe(*t) + " runs into " + Describe(*b.object));
            }
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                if (Overlap(seen[i], seen[j]))
                    faults.push_back(Describe(*shown[i]) + " overlaps " + Describe(*shown[j]));
        return faults;
    }
};
} // namespace screen_layout
