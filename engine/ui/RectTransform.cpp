/*
 * Computes an element's rectangle from its parent's and keeps the Transform's local position in
 * step with it. written_ holds the position last put into the Transform; a later difference is
 * read as a direct move and converted back into an anchored position. Most setters therefore sync
 * first, change their value, then write the position, all for one parent rectangle. Rectangles are
 * not stored: rect() climbs the parent chain on each call, while the parent and child lookups are
 * cached.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// The behaviour list and the lookup caches start empty in the copy, because their entries belong
// to the original's objects.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition()),
      sizeDelta_(other.sizeDelta_),
      written_(other.written_),
      synced_(other.synced_) {
    // The copy's Transform starts with the original's local position, which agrees with written_
    // once the anchored position above has absorbed any direct move of the original.
    if (synced_) written_ = Vector2(other.transform()->localPosition());
    for (int i = 0; i < 4; ++i) corners_[i] = other.corners_[i];
}

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    if (!p) return nullptr;
    // The cached parent counts only for the Transform it was looked up on, so a change of parent
    // leads to a new search, as does a parent that is being destroyed.
    if (parentCacheFor_ == p) {
        RectTransform* cached = parentCache_.get();
        if (cached && !cached->destroyRequested()) return cached;
    }
    RectTransform* found = p->gameObject()->GetComponent<RectTransform>();
    parentCache_.Reset(found);
    parentCacheFor_ = found ? p : nullptr;  // a parent without one is asked again next time
    return found;
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
    const auto& kids = transform()->children();
    ChildCache& c = children_;
    // Compared entry by entry, so a reordered child also causes a rebuild, not just an added or
    // removed one. While a child has no RectTransform, every call rebuilds.
    bool valid = c.transforms.size() == kids.size();
    for (std::size_t i = 0; valid && i < kids.size(); ++i) {
        if (c.transforms[i] != kids[i]) valid = false;
        // An empty entry is asked again: the child may have gained a rectangle since.
        else if (!c.rects[i] || c.rects[i]->destroyRequested())
            valid = false;
    }
    if (!valid) {
        c.transforms.assign(kids.begin(), kids.end());
        c.rects.clear();
        for (Transform* k : kids) c.rects.emplace_back(k->gameObject()->GetComponent<RectTransform>());
    }
    // The returned vector is refilled on every call, even when the cache is valid. A caller that
    // may change the children while looping needs its own copy.
    c.found.clear();
    for (auto& r : c.rects)
        if (RectTransform* rt = r.get()) c.found.push_back(rt);
    return c.found;
}

UIRect RectTransform::ParentRectNow() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : UIRect{};
}

// The point between the two anchors chosen by the pivot, in the parent's local space. For a parent
// spanning 0 to 200, anchors 0.25 and 0.75 lie at 50 and 150, and pivot 0.5 gives 100.
Vector2 RectTransform::AnchorReference(const UIRect& parentRect) const {
    Vector2 aMin = parentRect.min() + parentRect.size() * anchorMin_;
    Vector2 aMax = parentRect.min() + parentRect.size() * anchorMax_;
    return aMin + (aMax - aMin) * pivot_;
}

// The anchor span gives a base size and the size delta is added. Parent width 200, anchors 0 and 1
// and delta -20 give width 180, which pivot 0.5 places from -90 to 90. With equal anchors the
// delta is the whole size.
UIRect RectTransform::ComputeRectInParent(const UIRect& parentRect) const {
    Vector2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UIRect RectTransform::rect() const {
    return ComputeRectInParent(ParentRectNow());
}

Vector2 RectTransform::anchoredPosition() const {
    // A direct move is worked out here but not stored; the next sync stores it. Before the first
    // write there is no position to compare with, so the stored value stands.
    if (synced_) {
        Vector3 lp = transform()->localPosition();
        if (lp.x != written_.x || lp.y != written_.y) return Vector2(lp) - AnchorReference(ParentRectNow());
    }
    return anchoredPosition_;
}

void RectTransform::WritePosition(const UIRect& parentRect) {
    Vector2 want = AnchorReference(parentRect) + anchoredPosition_;
    Vector3 lp = transform()->localPosition();
    // Depth is passed through unchanged, since the layout owns just x and y.
    if (lp.x != want.x || lp.y != want.y) transform()->SetLocalPosition({want.x, want.y, lp.z});
    // Must be the same floats given to the Transform: the move check compares exactly, so a
    // rounded value would look like a direct move.
    written_ = want;
    synced_ = true;
}

void RectTransform::SyncWithTransform(const UIRect& parentRect) {
    if (synced_) {
        Vector3 lp = transform()->localPosition();
        if (lp.x != written_.x || lp.y != written_.y)
            anchoredPosition_ = Vector2(lp) - AnchorReference(parentRect);
    }
    WritePosition(parentRect);
}

// Every setter first takes over a direct move of the Transform, then writes the new placement.
void RectTransform::SetAnchorMin(Vector2 v) {
    UIRect pr = ParentRectNow();
    // Must come before the anchors change, because a pending direct move has to be converted with
    // the anchors it was made under.
    SyncWithTransform(pr);
    anchorMin_ = v;
    WritePosition(pr);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    UIRect pr = ParentRectNow();
    SyncWithTransform(pr);
    anchorMax_ = v;
    WritePosition(pr);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    UIRect pr = ParentRectNow();
    SyncWithTransform(pr);
    anchorMin_ = min;
    anchorMax_ = max;
    WritePosition(pr);
}
void RectTransform::SetPivot(Vector2 v) {
    UIRect pr = ParentRectNow();
    SyncWithTransform(pr);
    // The anchored position is kept, so the rectangle shifts around the pivot: at width 100, going
    // from pivot 0.5 to 0 moves the left edge from -50 to 0 relative to the pivot.
    pivot_ = v;
    WritePosition(pr);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    // No sync beforehand: the new value replaces whatever a direct move would have given.
    anchoredPosition_ = v;
    WritePosition(ParentRectNow());
}
void RectTransform::SetSizeDelta(Vector2 v) {
    UIRect pr = ParentRectNow();
    SyncWithTransform(pr);
    sizeDelta_ = v;
    WritePosition(pr);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2(1.f) - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    UIRect pr = ParentRectNow();
    SyncWithTransform(pr);
    // Moves the lower-left corner while the upper-right stays. With width 100, pivot 0.5 and
    // position 0 the left offset is -50; setting -30 gives a change of 20, so width 80, position
    // 10 and a right offset still at 50.
    Vector2 offset = v - (anchoredPosition_ - sizeDelta_ * pivot_);
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2(1.f) - pivot_);
    WritePosition(pr);
}
void RectTransform::SetOffsetMax(Vector2 v) {
    UIRect pr = ParentRectNow();
    SyncWithTransform(pr);
    // The mirror case: the size grows by the change, and the position moves by the pivot's share
    // of it, which holds the lower-left corner still.
    Vector2 offset = v - (anchoredPosition_ + sizeDelta_ * (Vector2(1.f) - pivot_));
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    WritePosition(pr);
}

void RectTransform::Stretch() {
    anchorMin_ = {0.f, 0.f};
    anchorMax_ = {1.f, 1.f};
    sizeDelta_ = {0.f, 0.f};
    anchoredPosition_ = {0.f, 0.f};
    WritePosition(ParentRectNow());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    UIRect pr = ParentRectNow();
    SyncWithTransform(pr);
    int i = static_cast<int>(axis);
    // Solves ComputeRectInParent for the delta: a parent width of 200, anchors 0 and 1 and a
    // wanted size of 150 give -50.
    sizeDelta_[i] = size - pr.size()[i] * (anchorMax_[i] - anchorMin_[i]);
    WritePosition(pr);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    SetInsetAndSizeFromParentEdge(edge, inset, size, ParentRectNow());
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size, const UIRect& pr) {
    SyncWithTransform(pr);
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.f : 0.f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // Insets from the top and right count inwards, hence the minus signs. Inset 10, size 40 and
    // pivot 0.5 give -30 from the top edge and 30 from the bottom edge.
    anchoredPosition_[axis] = end ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
    WritePosition(pr);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    UIRect r = rect();
    Transform* t = transform();
    corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0.f});
    corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0.f});
    corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0.f});
    corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0.f});
}

UIRect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // All four corners are compared, since rotation or a negative scale can make any of them the
    // extreme one.
    Vector2 lo(c[0]), hi(c[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, Vector2(c[i]));
        hi = glm::max(hi, Vector2(c[i]));
    }
    return UIRect::MinMax(lo, hi);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 p) const {
    return Vector2(transform()->InverseTransformPoint({p.x, p.y, 0.f}));
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    return rect().Contains(ScreenPointToLocal(p));
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    // Settles a direct move against the old parent's rectangle, which can no longer be looked up
    // once the parent changes.
    SyncWithTransform(ParentRectNow());
    transform()->SetParent(parent, worldPositionStays);
    UIRect pr = ParentRectNow();
    // Staying in place re-derives the anchored position; otherwise the local layout values are kept.
    if (worldPositionStays) anchoredPosition_ = Vector2(transform()->localPosition()) - AnchorReference(pr);
    WritePosition(pr);
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    SetParent(parent ? parent->transform() : nullptr, worldPositionStays);
}

void RectTransform::RegisterBehaviour(UIBehaviour* b) {
    for (auto& r : ui_)
        if (r.get() == b) return;
    // Empty references go before the sort, because its comparison dereferences both sides.
    std::erase_if(ui_, [](const Ref<UIBehaviour>& r) { return !r; });
    ui_.emplace_back(b);
    // Attach order, so a node draws its graphics in the order they were added.
    std::stable_sort(ui_.begin(), ui_.end(), [](const Ref<UIBehaviour>& a, const Ref<UIBehaviour>& c) {
        return a->attachOrder() < c->attachOrder();
    });
}

void RectTransform::UnregisterBehaviour(UIBehaviour* b) {
    std::erase_if(ui_, [b](const Ref<UIBehaviour>& r) { return !r || r.get() == b; });
}

void RectTransform::SetLaidOutCorners(const Vector2 c[4]) {
    for (int i = 0; i < 4; ++i) corners_[i] = c[i];
}

}  // namespace engine
