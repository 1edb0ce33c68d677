/*
 * Keeps an enabled component listed on its element's RectTransform, and gives every instance,
 * copies included, its own rising attach number.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::uint64_t NextAttachOrder() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

UIBehaviour::UIBehaviour(unsigned kind) : kind_(kind), attachOrder_(NextAttachOrder()) {}
UIBehaviour::UIBehaviour(const UIBehaviour& other)
    : Behaviour(other), kind_(other.kind_), attachOrder_(NextAttachOrder()) {}

RectTransform* UIBehaviour::rectTransform() const {
    if (RectTransform* r = rect_.get(); r && !r->destroyRequested()) return r;
    // A rectangle already marked for destruction counts as missing, so the cache is refilled here.
    rect_.Reset(RectTransform::Ensure(gameObject()));
    return rect_.get();
}

void UIBehaviour::OnEnable() {
    rectTransform()->RegisterBehaviour(this);
    registered_ = true;
}

void UIBehaviour::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    // Reads rect_ directly, because rectTransform() could add a new rectangle during teardown.
    if (RectTransform* r = rect_.get()) r->UnregisterBehaviour(this);
}

}  // namespace engine
