/*
 * Walks the canvases from lowest to highest sorting order, lays out their element trees and, when
 * asked, collects the active graphics in paint order. Layout, hit testing and drawing share this
 * one walk: Pass calls VisitCanvas, which sets up the root frame and hands over to the recursive
 * Visit. RaycastAll reads the collected items backwards to get the topmost hit first, and
 * BuildDrawData reads them forwards to paint. The items hold raw Graphic pointers, so both clear
 * the list before returning.
 */
#include "engine/ui/UISystem.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// 2D affine of a Transform's local values (the screen plane: z is dropped).
glm::mat3 LocalAffine(const Transform& t) {
    // The 2D columns are the rotated x and y axes scaled by their own factor, with the position as
    // the third column.
    glm::mat3 r = glm::mat3(glm::mat4_cast(t.localRotation()));
    Vector3 s = t.localScale();
    Vector3 p = t.localPosition();
    glm::mat3 m(1.f);
    m[0] = {r[0][0] * s.x, r[0][1] * s.x, 0.f};
    m[1] = {r[1][0] * s.y, r[1][1] * s.y, 0.f};
    m[2] = {p.x, p.y, 1.f};
    return m;
}

glm::mat3 WorldAffine(const Transform* t) {
    glm::mat3 m(1.f);
    std::vector<const Transform*> chain;
    for (; t; t = t->parent()) chain.push_back(t);
    // The chain was gathered from the element up to the root, so it is walked in reverse to put
    // ancestors on the left of the product. A null start yields the identity.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * LocalAffine(**it);
    return m;
}

Vector2 Apply(const glm::mat3& m, Vector2 p) {
    Vector3 r = m * Vector3(p.x, p.y, 1.f);
    return {r.x, r.y};
}

UIRect Intersect(const UIRect& a, const UIRect& b) {
    Vector2 lo = glm::max(a.min(), b.min());
    // Keeping hi at or above lo turns disjoint rectangles into an empty one instead of one with
    // negative size.
    Vector2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return UIRect::MinMax(lo, hi);
}

// Where a point falls on a parallelogram's edges (0..1 inside), or false when the element has no area.
bool Normalized(const Vector2 c[4], Vector2 p, Vector2& out) {
    Vector2 ex = c[3] - c[0], ey = c[1] - c[0], d = p - c[0];
    float det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-6f) return false;
    // Solves d = out.x * ex + out.y * ey by Cramer's rule. With c[0] = (10, 10), ex = (100, 0), ey
    // = (0, 50) and p = (60, 20), d is (50, 10), det is 5000 and the result is (0.5, 0.2).
    out = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
    return true;
}

// Such a canvas gets its own entry in SortedCanvases, so Visit must skip it under its parent or it
// would be collected twice. The kind bit is tested before the static_cast, which does no check of
// its own.
bool IsOverridingCanvas(const RectTransform* rt) {
    for (const auto& r : rt->uiBehaviours()) {
        UIBehaviour* b = r.get();
        if (b && (b->uiKind() & UIBehaviour::kCanvas) && b->isActiveAndEnabled() &&
            static_cast<Canvas*>(b)->overrideSorting)
            return true;
    }
    return false;
}

}  // namespace

UISystem::UISystem() : data_(std::make_unique<ImDrawData>()) {}
UISystem::~UISystem() = default;

UISystem& UISystem::Get() {
    return Engine::Current().GetSubsystem<UISystem>();
}
UISystem* UISystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindSubsystem<UISystem>() : nullptr;
}

void UISystem::SetScreenSize(Vector2 pixels) {
    // Each side is at least one pixel, even when the window reports zero.
    screen_ = glm::max(pixels, Vector2(1.f));
}

void UISystem::RegisterCanvas(Canvas* c) {
    for (auto& r : canvases_)
        if (r.get() == c) return;
    canvases_.emplace_back(c);
}

void UISystem::UnregisterCanvas(Canvas* c) {
    // Dead references are swept out along with the canvas.
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

std::vector<Canvas*> UISystem::SortedCanvases() {
    // Purging first is what allows the loop to use r.get() without a null check.
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> out;
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        if (!c->isActiveAndEnabled() || c->destroyRequested()) continue;
        if (c->isRootCanvas() || c->overrideSorting) out.push_back(c);
    }
    // Registration order breaks ties, so the canvas made first stays below.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// Starts at the parent, because Visit applies the element's own groups itself. Alphas multiply, so
// 0.5 under 0.8 gives 0.4, and the flags hold only if all groups agree. A group with
// ignoreParentGroups still counts, but ends the climb once its object's groups are done.
UISystem::GroupState UISystem::GroupsAbove(RectTransform* rt) const {
    GroupState g;
    for (Transform* t = rt->transform()->parent(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* cg : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!cg->isActiveAndEnabled()) continue;
            g.alpha *= cg->alpha;
            g.interactable = g.interactable && cg->interactable;
            g.blocksRaycasts = g.blocksRaycasts && cg->blocksRaycasts;
            if (cg->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return g;
}

void UISystem::VisitCanvas(Canvas* canvas, bool collect) {
    RectTransform* rt = canvas->rectTransform();
    if (canvas->isRootCanvas()) {
        canvas->ApplyScreen(screen_);
        // A root overlay ignores whatever 3D objects it hangs under.
        float s = canvas->scaleFactor();
        glm::mat3 world(1.f);
        world[0] = {s, 0.f, 0.f};
        world[1] = {0.f, s, 0.f};
        // Puts the canvas origin at the screen centre: (640, 360) on a 1280 by 720 screen.
        world[2] = {screen_.x * 0.5f, screen_.y * 0.5f, 1.f};
        // Visit applies the element's own local step to the parent frame it is given.
        Visit(rt, world * glm::inverse(LocalAffine(*rt->transform())), UIRect{}, GroupState{}, UIRect{},
              false, collect, canvas->sortingOrder);
        return;
    }
    // A nested canvas is not reached through its parent's Visit, so the frame, parent rectangle
    // and group state are gathered here. It starts unclipped, so masks above it do not cut it.
    RectTransform* parent = rt->parentRect();
    Transform* pt = rt->transform()->parent();
    Visit(rt, WorldAffine(pt), parent ? parent->rect() : UIRect{}, GroupsAbove(rt), UIRect{}, false, collect,
          canvas->sortingOrder);
}

void UISystem::Visit(RectTransform* rt, const Affine& parentWorld, const UIRect& parentRect, GroupState group,
                     UIRect clip, bool clipped, bool collect, int sortingOrder) {
    // The order of steps matters: fit the size, compute the rectangle and world frame, apply the
    // element's own groups and layouts, collect its graphics, then set the clip and descend.
    // group, clip and clipped are passed by value, so changes reach the descendants but not the
    // siblings.
    const auto& ui = rt->uiBehaviours();
    for (const auto& r : ui) {
        UIBehaviour* b = r.get();
        // Fitting comes before the rectangle is computed, so the new size counts in this same
        // pass.
        if (b && (b->uiKind() & UIBehaviour::kSizeFitter) && b->isActiveAndEnabled())
            static_cast<ContentSizeFitter*>(b)->Fit();
    }
    rt->SyncWithTransform(parentRect);
    UIRect rect = rt->ComputeRectInParent(parentRect);
    Affine world = parentWorld * LocalAffine(*rt->transform());

    UIElementState state;
    state.localRect = rect;
    state.corners[0] = Apply(world, {rect.xMin(), rect.yMin()});
    state.corners[1] = Apply(world, {rect.xMin(), rect.yMax()});
    state.corners[2] = Apply(world, {rect.xMax(), rect.yMax()});
    state.corners[3] = Apply(world, {rect.xMax(), rect.yMin()});
    rt->SetLaidOutCorners(state.corners);
    Vector2 ex(world[0]), ey(world[1]);
    state.scale = glm::length(ey);
    // Rotation, skew and mirroring all clear the flag; plain scaling and moving do not.
    state.axisAligned = std::fabs(ex.y) < 1e-4f && std::fabs(ey.x) < 1e-4f && ex.x > 0.f && ey.y > 0.f;

    // Groups, layouts and widget states of this element; graphics are collected below.
    for (const auto& r : ui) {
        UIBehaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        unsigned k = b->uiKind();
        if (k & UIBehaviour::kCanvasGroup) {
            auto* cg = static_cast<CanvasGroup*>(b);
            // Drops what was inherited, then the group's own values apply to the fresh state.
            if (cg->ignoreParentGroups) group = GroupState{};
            group.alpha *= cg->alpha;
            group.interactable = group.interactable && cg->interactable;
            group.blocksRaycasts = group.blocksRaycasts && cg->blocksRaycasts;
        }
        // Runs before the children are visited, so their rectangles below are computed from the
        // places the layout has just given them.
        if (k & UIBehaviour::kLayoutGroup) static_cast<LayoutGroup*>(b)->SetLayout(rect);
        if (k & UIBehaviour::kSelectable) {
            auto* sel = static_cast<Selectable*>(b);
            sel->OnLayoutPass();
            sel->RefreshState();
        }
    }
    state.alpha = group.alpha;
    if (collect) {
        // A separate loop, so the alpha and raycast flag include all of the element's groups
        // whatever the component order. The rising depth puts a parent beneath its children.
        for (const auto& r : ui) {
            UIBehaviour* b = r.get();
            if (!b || !(b->uiKind() & UIBehaviour::kGraphic) || !b->isActiveAndEnabled()) continue;
            items_.push_back({static_cast<Graphic*>(b), state, clip, clipped, group.blocksRaycasts,
                              sortingOrder, depth_++});
        }
    }
    for (const auto& r : ui) {
        UIBehaviour* b = r.get();
        if (b && (b->uiKind() & UIBehaviour::kClip) && b->isActiveAndEnabled()) {
            // Set after the element's own graphics were collected, so a mask cuts its children but
            // not itself. The clip is the bounding box of the corners, narrowed by any outer clip,
            // and the first active clip component ends the search.
            UIRect mine = state.screenRect();
            clip = clipped ? Intersect(clip, mine) : mine;
            clipped = true;
            break;
        }
    }
    // A copy: visiting a child may ask this element's layout sizes, which walks the same cache.
    std::vector<RectTransform*> children = rt->childRects();
    for (RectTransform* crt : children) {
        GameObject* go = crt->gameObject();
        if (!go->activeSelf() || go->destroyRequested() || IsOverridingCanvas(crt)) continue;
        Visit(crt, world, rect, group, clip, clipped, collect, sortingOrder);
    }
}

void UISystem::Pass(bool collect) {
    items_.clear();
    depth_ = 0;
    for (Canvas* c : SortedCanvases()) VisitCanvas(c, collect);
}

void UISystem::UpdateLayout() {
    Pass(false);
}

void UISystem::LayoutSubtree(RectTransform* rect) {
    if (!rect) return;
    RectTransform* parent = rect->parentRect();
    Transform* pt = rect->transform()->parent();
    std::vector<Item> saved;
    // Items already collected are parked during the walk, so a nested pass that clears items_
    // cannot disturb a list still in use.
    saved.swap(items_);
    Visit(rect, WorldAffine(pt), parent ? parent->rect() : UIRect{}, GroupsAbove(rect), UIRect{}, false,
          false, 0);
    items_.swap(saved);
}

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 p) {
    // A full layout pass runs first, so hits match the current positions and not those of the last
    // drawn frame.
    Pass(true);
    std::vector<RaycastResult> hits;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const Item& item = *it;
        if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
        if (item.clipped && !item.clip.Contains(p)) continue;
        Vector2 n;
        if (!Normalized(item.state.corners, p, n)) continue;
        const float eps = 1e-4f;
        // The small tolerance keeps points on the border: 1.00005 still hits, 1.001 does not.
        if (n.x < -eps || n.y < -eps || n.x > 1.f + eps || n.y > 1.f + eps) continue;
        if (!item.graphic->HitTest(n)) continue;
        RaycastResult r;
        r.gameObject.Reset(item.graphic->gameObject());
        r.screenPosition = p;
        r.sortingOrder = item.sortingOrder;
        r.depth = item.depth;
        hits.push_back(std::move(r));
    }
    items_.clear();
    return hits;
}

const ImDrawData& UISystem::BuildDrawData() {
    FontAtlas& atlas = FontAtlas::Get();
    // Must precede the list's creation and the TexID reads below, which depend on the atlas.
    atlas.EnsureBuilt();
    if (!list_) list_ = std::make_unique<ImDrawList>(&atlas.sharedData());
    Pass(true);

    ImDrawList& dl = *list_;
    dl._ResetForNewFrame();
    // The atlas texture is the base state, so text and flat quads batch together. These pushes
    // need no pops, as _ResetForNewFrame clears the stacks next time.
    dl.PushTextureID(atlas.atlas().TexID);
    dl.PushClipRect(ImVec2(0.f, 0.f), ImVec2(screen_.x, screen_.y), false);
    UIPainter painter(dl, screen_.y, reinterpret_cast<std::uintptr_t>(atlas.atlas().TexID));
    lastDrawn_ = 0;
    for (const Item& item : items_) {
        UIRect r = item.state.screenRect();
        if (item.clipped) {
            // Graphics wholly outside their clip are neither painted nor counted in lastDrawn_.
            if (!item.clip.Overlaps(r)) continue;
            painter.PushClip(item.clip);
        }
        item.graphic->Populate(painter, item.state);
        ++lastDrawn_;
        if (item.clipped) painter.PopClip();
    }
    items_.clear();
    // Removes trailing empty commands, so an empty CmdBuffer below means that nothing was drawn.
    dl._PopUnusedDrawCmd();

    lists_.clear();
    ImDrawData& d = *data_;
    d.Clear();
    if (!dl.CmdBuffer.empty()) lists_.push_back(&dl);
    d.Valid = true;
    // Points into lists_, and the result refers to data_, so callers must finish with it before
    // the next BuildDrawData call.
    d.CmdLists = lists_.data();
    d.CmdListsCount = static_cast<int>(lists_.size());
    d.TotalVtxCount = dl.VtxBuffer.Size;
    d.TotalIdxCount = dl.IdxBuffer.Size;
    d.DisplayPos = ImVec2(0.f, 0.f);
    d.DisplaySize = ImVec2(screen_.x, screen_.y);
    d.FramebufferScale = ImVec2(1.f, 1.f);
    return d;
}

}  // namespace engine
