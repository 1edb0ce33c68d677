/*
 * Implements an on/off widget and the group that keeps at most one of its members on as they are
 * switched. Clicks and setters meet in Toggle::Set, which asks the group whether switching off is
 * allowed and tells it when a toggle goes on. The group answers by calling Set(false) on the
 * others. Toggles join the group's list when enabled and leave it when disabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : Selectable(other),
      IPointerClickHandler(other),
      graphic(other.graphic),
      group(other.group),
      onValueChanged(other.onValueChanged),
      isOn_(other.isOn_) {}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic);
    map.Remap(group);
    onValueChanged.RemapReferences(map);
}

void Toggle::ShowGraphic() {
    // Both states are shown by alpha with a zero duration, so the mark appears or disappears at
    // once.
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, 0.f, true);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // The last toggle on in a group that may not be empty stays on.
    ToggleGroup* g = group.get();
    // Group rules apply only while this toggle is active and enabled; otherwise the value changes
    // freely.
    if (!value && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        if (!g->AnyOtherOn(this)) return;
    }
    // Stored before the group is told, so listeners of the toggles being switched off already see
    // this one on. Their events come before this toggle's own.
    isOn_ = value;
    if (value && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.get()) g->RegisterToggle(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

// Skips t itself, so Set can ask whether the group would still have a toggle on without it.
bool ToggleGroup::AnyOtherOn(const Toggle* t) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [t](const Ref<Toggle>& r) { return r && r.get() != t && r->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Lifted for the loop, since the last toggle would otherwise refuse to go off, and restored
    // afterwards.
    allowSwitchOff = true;
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get()) t->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Iterates over a copy because listeners called from Set may enable or disable toggles, which
    // edits toggles_.
    auto copy = toggles_;
    bool old = allowSwitchOff;
    allowSwitchOff = true;  // turning the others off must not be refused
    for (auto& r : copy) {
        Toggle* t = r.get();
        if (t && t != on && t->isOn()) t->Set(false, notify);
    }
    allowSwitchOff = old;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    // Entries whose toggle is gone are dropped first. The search that follows keeps a toggle from
    // being listed twice.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

}  // namespace engine
