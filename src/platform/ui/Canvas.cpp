/*
 * Draws a UI tree and finds the object under a pointer with two matching depth-first walks, in
 * which a child gets its parent's rectangle, group state and clip. Drawing works in target pixels
 * and keeps one clip on the renderer, while raycasting works in canvas units and passes its clip
 * by value. Canvases enter a shared list on construction, and screen canvases keep an event system
 * in place.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiDrawContext.h"

#include <algorithm>
#include <optional>

namespace gm::ui
{
namespace
{
std::vector<Canvas*>& List()
{
    static std::vector<Canvas*> list;
    return list;
}
uint64_t s_nextSerial = 0;

bool Clips(const GameObject& o)
{
    return o.GetComponent<RectMask>() || o.GetComponent<ScrollList>();
}

bool TakesPointers(const GameObject& o)
{
    for (const auto& c : o.Components())
    {
        if (c->IsDestroyPending() || !c->IsActiveAndEnabled())
            continue;
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()))
        {
            if (g->RaycastTarget)
                return true;
            // A graphic that is not a raycast target does not settle the matter: another component
            // on the same object can still make it take pointers.
            continue;
        }
        if (dynamic_cast<const IPointerDownHandler*>(c.get()) ||
            dynamic_cast<const IPointerUpHandler*>(c.get()) ||
            dynamic_cast<const IPointerClickHandler*>(c.get()) || dynamic_cast<const IDragHandler*>(c.get()))
            return true;
    }
    return false;
}

struct DrawWalk
{
    const UiDrawContext& ctx;
    std::optional<Rect> clip; // target pixels

    void Visit(GameObject& node, const Rect& parentRect, float alpha, bool isRoot)
    {
        if (!node.ActiveSelf() || node.IsDestroyPending())
            return;
        const auto* rt = isRoot ? nullptr : node.GetComponent<RectTransform>();
        const Rect rect = rt ? rt->RectIn(parentRect) : parentRect;
        // Nested alphas multiply, so 0.5 inside 0.5 draws at 0.25; a group that ignores its
        // parents starts again from 1.
        if (const auto* group = node.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled())
            alpha = (group->IgnoreParentGroups ? 1.0f : alpha) * std::clamp(group->Alpha, 0.0f, 1.0f);
        const Rect pixels = ctx.ToPixels(rect);
        // Zero alpha skips only this node's graphics. The walk still goes down, since a group
        // below that ignores its parents can be visible again.
        if (alpha > 0.0f)
            for (const auto& c : node.Components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled())
                    g->Draw(ctx, pixels, alpha);
        // A mask clips its children but not its own graphics, which are drawn by now. Siblings
        // visited later need the outer clip back, so it is saved here.
        const std::optional<Rect> saved = clip;
        if (Clips(node))
        {
            clip = clip ? clip->Intersect(pixels) : pixels;
            ctx.renderer.SetClip(&*clip);
        }
        for (Transform* child : node.GetTransform().Children())
            Visit(child->GetGameObject(), rect, alpha, false);
        if (clip != saved)
        {
            clip = saved;
            ctx.renderer.SetClip(clip ? &*clip : nullptr);
        }
    }
};

struct RaycastWalk
{
    Vec2 point; // canvas units
    GameObject* hit = nullptr;

    void Visit(GameObject& node, const Rect& parentRect, bool blocks, std::optional<Rect> clip, bool isRoot)
    {
        if (!node.ActiveSelf() || node.IsDestroyPending())
            return;
        const auto* rt = isRoot ? nullptr : node.GetComponent<RectTransform>();
        const Rect rect = rt ? rt->RectIn(parentRect) : parentRect;
        if (const auto* group = node.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled())
            blocks = (group->IgnoreParentGroups ? true : blocks) && group->BlocksRaycasts;
        const bool visible = !clip || clip->Contains(point);
        // Later in the walk is drawn later, so it is on top: the last hit wins.
        if (blocks && visible && rect.Contains(point) && TakesPointers(node))
            hit = &node;
        if (Clips(node))
            clip = clip ? clip->Intersect(rect) : rect;
        // A child is visited even when the point lies outside its parent, because it may reach
        // past the parent's rectangle; only a clip cuts it off.
        for (Transform* child : node.GetTransform().Children())
            Visit(child->GetGameObject(), rect, blocks, clip, false);
    }
};
} // namespace

Canvas::Canvas() : _serial(s_nextSerial++), _listIndex(List().size())
{
    List().push_back(this);
}

Canvas::~Canvas()
{
    // The last canvas takes the freed place and learns its new index, so removal needs no search.
    // With canvases at 0, 1 and 2, destroying the one at 0 moves the one at 2 to index 0, which is
    // why the list keeps no lasting order.
    auto& list = List();
    Canvas* last = list.back();
    list[_listIndex] = last;
    last->_listIndex = _listIndex;
    list.pop_back();
}

const std::vector<Canvas*>& Canvas::All()
{
    return List();
}

void Canvas::Awake()
{
    if (Mode == RenderMode::ScreenSpaceOverlay)
        EventSystem::Ensure(GetScene());
}

void Canvas::LateUpdate()
{
    if (Mode == RenderMode::ScreenSpaceOverlay && !EventSystem::Current(GetEngine()))
        EventSystem::Ensure(GetScene());
}

Rect Canvas::LocalRect() const
{
    return Mode == RenderMode::WorldSpace ? Rect{0.0f, 0.0f, WorldSize.x, WorldSize.y} : ReferenceRect();
}

Rect Canvas::ViewFor(Vec2 screenSize)
{
    return Letterbox(screenSize.x, screenSize.y, kReferenceWidth / kReferenceHeight);
}

float Canvas::ScaleFor(Vec2 screenSize)
{
    return ViewFor(screenSize).width / kReferenceWidth;
}

Vec2 Canvas::ScreenToCanvas(Vec2 p, Vec2 screenSize)
{
    const Rect view = ViewFor(screenSize);
    // On a 1280 × 720 screen the scale is 2/3, so (640, 360) maps to (960, 540). The lower bound
    // keeps an empty view from dividing by zero.
    const float scale = std::max(view.width / kReferenceWidth, 1e-6f);
    return {(p.x - view.x) / scale, (p.y - view.y) / scale};
}

void Canvas::Render(IRenderer& renderer, const Rect& view)
{
    const UiDrawContext ctx{renderer, view, view.width / kReferenceWidth};
    renderer.SetClip(&view);
    DrawWalk walk{ctx, view};
    walk.Visit(GetGameObject(), LocalRect(), 1.0f, true);
    renderer.SetClip(&view);
}

void Canvas::RenderInWorld(const RenderContext& rc)
{
    const Vec3 scale = GetTransform().LossyScale();
    // With 100 pixels per world unit, a WorldScale of 0.01 and an object scale of 1, one canvas
    // unit covers one pixel.
    const float pixelsPerUnit = rc.pixelsPerUnit * WorldScale * scale.x;
    const Vec2 centre = rc.WorldToPixel(GetTransform().Position());
    const Rect view{centre.x - WorldSize.x * 0.5f * pixelsPerUnit,
                    centre.y - WorldSize.y * 0.5f * pixelsPerUnit, WorldSize.x * pixelsPerUnit,
                    WorldSize.y * pixelsPerUnit};
    const UiDrawContext ctx{rc.renderer, view, pixelsPerUnit};
    DrawWalk walk{ctx, std::nullopt};
    walk.Visit(GetGameObject(), LocalRect(), 1.0f, true);
    // The walk starts without a clip, so leaving an outermost mask clears the renderer's clip; the
    // view's is put back for whatever is drawn next.
    rc.renderer.SetClip(&rc.view);
}

GameObject* Canvas::Raycast(Vec2 screenPoint, Vec2 screenSize) const
{
    if (Mode != RenderMode::ScreenSpaceOverlay || !IsActiveAndEnabled())
        return nullptr;
    RaycastWalk walk{ScreenToCanvas(screenPoint, screenSize)};
    walk.Visit(GetGameObject(), LocalRect(), true, std::nullopt, true);
    return walk.hit;
}
} // namespace gm::ui
