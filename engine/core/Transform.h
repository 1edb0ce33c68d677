#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale relative to the parent. World values are derived on demand and
// kept until this transform or one above it changes.
class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);  // copies local values, not the hierarchy

    Vector3 localPosition() const { return localPosition_; }
    // Setting the value a transform already has changes nothing (its stamp stays).
    void SetLocalPosition(const Vector3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        MarkChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        const Quaternion n = glm::normalize(q);
        if (n == localRotation_) return;
        localRotation_ = n;
        MarkChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkChanged();
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    // Moves this transform under parent (null: to the root). With worldPositionStays the world
    // pose is kept, else the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // Finds a descendant by a path of child names such as "CG/Pelvis/Spine".
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Changes whenever the world pose may have changed (this transform or one above it was
    // moved, turned, scaled or reparented): equal stamps mean the same world pose.
    std::uint64_t changeStamp() const { return changeStamp_; }

private:
    friend class GameObject;
    friend class Engine;
    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // Marks this transform and everything below it for a fresh world pose. A transform with a
    // stale pose never has a child with a fresh one, so the walk stops at the first stale one.
    void MarkChanged();
    // Brings the world values below up to date (a child only; a root's are its local values).
    void UpdateWorld() const;
    static std::uint64_t NextStamp() {
        static std::uint64_t next = 0;
        return ++next;
    }
    std::uint64_t changeStamp_ = NextStamp();
    mutable bool worldStale_ = true;
    mutable Matrix4x4 world_{1.f};
    mutable Quaternion worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable Vector3 worldScale_{1.f};
};

}  // namespace engine
