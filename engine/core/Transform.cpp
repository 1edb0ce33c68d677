/*
 * Keeps a tree of transforms in which the local position, rotation and scale are the stored truth
 * and world values are derived from them. World setters convert into the parent's space, store the
 * local value and call MarkChanged, which marks cached world values stale; UpdateWorld recomputes
 * them when they are next needed. For a root, position, rotation and lossyScale return the local
 * values directly. SetParent keeps parent_ and children_ in step and passes the scene down the
 * moved subtree.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Cached world values are not copied either; worldStale_ starts true, so they are computed on
// first use.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Vector3 Transform::localEulerAngles() const {
    return Quat::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& e) {
    localRotation_ = Quat::Euler(e);
    MarkChanged();
}

void Transform::MarkChanged() {
    changeStamp_ = NextStamp();
    if (worldStale_) return;  // everything below is stale already
    worldStale_ = true;
    for (Transform* c : children_) c->MarkChanged();
}

void Transform::UpdateWorld() const {
    if (!worldStale_) return;
    // Applied right to left: scale, rotate, then move. With scale 2, no rotation and position
    // (10,0,0), the point (1,0,0) lands on (12,0,0).
    const Matrix4x4 local = glm::translate(Matrix4x4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(Matrix4x4(1.f), localScale_);
    if (parent_) {
        // Ancestors are refreshed first, so a fresh child never sits under a stale parent, which
        // MarkChanged's early stop relies on.
        parent_->UpdateWorld();
        world_ = parent_->world_ * local;
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        // A plain per-axis product: a rotated child under an unevenly scaled parent can have shear
        // in world_ that this value doesn't show.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}
Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& p) {
    // Compared in local space, since that is what is stored. Under an unrotated parent at x 10
    // with scale 2, world x 14 becomes local x 2.
    const Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    if (local == localPosition_) return;
    localPosition_ = local;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion n = glm::normalize(q);
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    const Quaternion local = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n;
    if (local == localRotation_) return;
    localRotation_ = local;
    MarkChanged();
}

Vector3 Transform::eulerAngles() const {
    return Quat::ToEuler(rotation());
}
void Transform::SetEulerAngles(const Vector3& e) {
    SetRotation(Quat::Euler(e));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    UpdateWorld();
    return worldScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    if (!parent_) return localRotation_ * (localScale_ * p) + localPosition_;
    UpdateWorld();
    return Vector3(world_ * Vector4(p, 1.f));
}

// Goes up to the root first, then undoes each level on the way back in reverse order: move,
// rotation, scale. An axis with scale 0 has no inverse and yields 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 s = localScale_;
    Vector3 unrot = glm::inverse(localRotation_) * (inParent - localPosition_);
    return {s.x != 0 ? unrot.x / s.x : 0.f, s.y != 0 ? unrot.y / s.y : 0.f, s.z != 0 ? unrot.z / s.z : 0.f};
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    if (!parent_) return localRotation_ * (localScale_ * v);
    UpdateWorld();
    // With w 0 the matrix's translation drops out, leaving rotation and scale.
    return Vector3(world_ * Vector4(v, 0.f));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& e, bool worldSpace) {
    Quaternion q = Quat::Euler(e);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // transform's own.
        SetRotation(q * rotation());
    } else {
        localRotation_ = glm::normalize(localRotation_ * q);
        MarkChanged();
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // The position swings around the point, then the same turn is applied to the orientation: 180
    // degrees about y through the origin takes (3,0,0) to (-3,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    // The length is squared, so this skips targets closer than about 1e-6, which give no direction
    // to face.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount() && "child index out of range");
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the erase, when the list is one shorter. With three children, SetAsLastSibling
    // passes 3, which becomes 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// Counts a transform as a child of itself, which is how SetParent also refuses to parent a
// transform to itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Takes one name per pass and follows the first direct child that matches, without backtracking:
// if two children are named A and only the second holds B, "A/B" gives null. An empty path gives
// null too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: " + gameObject()->name + " cannot become a child of its own descendant");
        return;
    }
    // Read before relinking, because all three are derived through the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    MarkChanged();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.f);
        // Divides out the parent's scale: world scale 6 under a parent of 2 stores 3. Where the
        // parent's axis is 0, the world value is stored as it is.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
        MarkChanged();
    }
    // A child lives in its root's scene.
    GameObject* go = gameObject();
    if (!go) return;
    Scene* scene = parent_ ? parent_->gameObject()->scene() : go->scene_;
    std::function<void(Transform*)> adopt = [&](Transform* t) {
        t->gameObject()->scene_ = scene;
        for (Transform* c : t->children_) adopt(c);
    };
    adopt(this);
    if (!go->building_) Engine::Current().OnParentChanged(*go);
}

void Transform::DetachChildren() {
    // Iterates over a copy, because SetParent erases each child from children_ during the loop.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
