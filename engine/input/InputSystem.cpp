/*
 * Turns queued device and virtual-control events into a state that stays steady for one frame. The
 * feeding methods only validate and append to queue_; OnFrameBegin saves the previous state,
 * clears the per-frame sums, replays the queue in order through ApplyQueue and then lets Smooth
 * move the key axes. Readers combine three sources under one name: bound keys, the gamepad and
 * virtual controls. Press and release edges are the difference between held_ and prev_, so they
 * depend on that copy being taken before the queue is applied.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The stronger of two sources wins, so a half-tilted stick and a held key do not add up past
// the key, and opposite inputs do not cancel into nothing.
float Stronger(float a, float b) {
    // On a tie a wins: Stronger(1, -1) is 1, so a key beats a stick pushed equally far the other
    // way.
    return std::fabs(a) >= std::fabs(b) ? a : b;
}

// Infinity becomes 0 rather than 1 or -1. NaN has to be caught here because it would stay in the
// stored axis until the next feed.
float Sanitize(float v) {
    return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
}

// Relies on the enum listing the four stick axes before the triggers.
bool IsStick(GamepadAxis a) {
    return a <= GamepadAxis::RightY;
}
}  // namespace

InputSystem::InputSystem() : bindings_(InputBindings::Load()) {}

// ------------------------------------------------------------------------------------------
// Feeding

void InputSystem::FeedKey(KeyCode key, bool down) {
    // Index is used unchecked on the bitsets in ApplyQueue, so None and out-of-range codes must
    // stop here.
    if (!Valid(key)) return;
    queue_.push_back({.kind = Pending::Kind::Key, .key = key, .down = down});
}

void InputSystem::FeedMouseMotion(float x, float y, float dx, float dy) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(dx) || !std::isfinite(dy)) return;
    // Updated when fed, not when applied, so several positions fed in one frame each measure from
    // the one before.
    lastFedMouse_ = {x, y};
    queue_.push_back({.kind = Pending::Kind::MouseMove, .x = x, .y = y, .dx = dx, .dy = dy});
}

void InputSystem::FeedMousePosition(float x, float y) {
    // With the last position at (0, 0), feeding (10, 0) and then (15, 0) queues deltas of 10 and
    // 5, which add up to the true 15.
    FeedMouseMotion(x, y, x - lastFedMouse_.x, y - lastFedMouse_.y);
}

void InputSystem::FeedScroll(float dx, float dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    queue_.push_back({.kind = Pending::Kind::Scroll, .dx = dx, .dy = dy});
}

void InputSystem::FeedText(std::string_view utf8) {
    if (utf8.empty()) return;
    queue_.push_back({.kind = Pending::Kind::Text, .text = std::string(utf8)});
}

void InputSystem::FeedGamepadAxis(GamepadAxis axis, float value) {
    if (axis >= GamepadAxis::Count) return;
    // The axis index travels in x and its value in y; ApplyQueue casts x back to index pad_
    // unchecked, hence the range test above.
    queue_.push_back({.kind = Pending::Kind::PadAxis, .x = static_cast<float>(axis), .y = Sanitize(value)});
}

void InputSystem::SetVirtualAxis(std::string_view name, float value) {
    queue_.push_back({.kind = Pending::Kind::VirtualAxis, .text = std::string(name), .x = Sanitize(value)});
}

void InputSystem::SetVirtualButton(std::string_view name, bool down) {
    queue_.push_back({.kind = Pending::Kind::VirtualButton, .down = down, .text = std::string(name)});
}

void InputSystem::ClearVirtual() {
    // Queued so that it keeps its place among the other calls: an axis set after it in the same
    // frame survives.
    queue_.push_back({.kind = Pending::Kind::ClearVirtual});
}

// Goes through the queue like real events, so a key pressed just before still reads as down for
// one frame and is released in the next. Virtual controls are left alone.
void InputSystem::ReleaseAll() {
    // A release of a key that is up changes nothing, so releasing every key is safe.
    for (int k = 1; k < KEY_COUNT; ++k) FeedKey(static_cast<KeyCode>(k), false);
    for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
        FeedGamepadAxis(static_cast<GamepadAxis>(a), 0.f);
}

// ------------------------------------------------------------------------------------------
// The frame

void InputSystem::OnFrameBegin(float unscaledDt) {
    prev_ = held_;
    for (auto& [name, v] : virtualButtons_) v.prev = v.held;
    mouseDelta_ = {0.f, 0.f};
    dragDelta_.fill(Vector2(0.f));
    scroll_ = {0.f, 0.f};
    text_.clear();
    pressedOrder_.clear();
    // Must precede Smooth, which takes its targets from the keys held after this frame's events.
    ApplyQueue();
    Smooth(std::max(unscaledDt, 0.f));
}

// Down, up, down of one key in a single queue plays out over three frames: the first applies the
// down and defers the rest, the second applies the up, the third the last down.
void InputSystem::ApplyQueue() {
    // One change per control per frame; anything after it waits for the next frame, in order.
    std::bitset<KEY_COUNT> changed, deferred;
    std::set<std::string, std::less<>> changedVirtual, deferredVirtual;
    std::vector<Pending> later;
    auto queue = std::move(queue_);
    queue_.clear();
    for (auto& e : queue) {
        switch (e.kind) {
            case Pending::Kind::Key: {
                const auto i = Index(e.key);
                // Set before the deferral check, so it follows the event order even when held_
                // lags. For press, release, motion in one frame, held_ stays down but this bit is
                // already clear and the motion adds no drag.
                if (const int b = static_cast<int>(e.key) - static_cast<int>(KeyCode::Mouse0);
                    b >= 0 && b < MOUSE_BUTTON_COUNT)
                    buttonsInOrder_[static_cast<std::size_t>(b)] = e.down;
                if (changed[i] || deferred[i]) {
                    deferred[i] = true;
                    later.push_back(std::move(e));
                    break;
                }
                // A repeated down is no change and leaves the key unmarked, so a release later in
                // the same queue can still apply this frame.
                if (held_[i] == e.down) break;
                held_[i] = e.down;
                changed[i] = true;
                if (!e.down) break;
                pressedOrder_.push_back(e.key);
                // Text fields read editing keys from the typed text, as the usual engines do.
                if (e.key == KeyCode::Backspace)
                    text_ += '\b';
                else if (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter)
                    text_ += '\n';
                break;
            }
            case Pending::Kind::VirtualButton: {
                if (changedVirtual.contains(e.text) || deferredVirtual.contains(e.text)) {
                    deferredVirtual.insert(e.text);
                    later.push_back(std::move(e));
                    break;
                }
                // The first event creates the entry, even if it is a release; from then on Known
                // accepts the name without a binding.
                VirtualButton& v = virtualButtons_[e.text];
                if (v.held == e.down) break;
                v.held = e.down;
                changedVirtual.insert(e.text);
                break;
            }
            case Pending::Kind::VirtualAxis:
                // Axes have no edges to preserve, so nothing is deferred and the last value in the
                // queue wins.
                virtualAxes_[e.text] = e.x;
                break;
            case Pending::Kind::ClearVirtual:
                virtualAxes_.clear();
                // The entries are kept, not erased, so prev can still show that a button was held
                // and GetButtonUp reports the release.
                for (auto& [name, v] : virtualButtons_) v.held = false;
                break;
            case Pending::Kind::MouseMove:
                mouse_ = {e.x, e.y};
                mouseDelta_ += Vector2(e.dx, e.dy);
                for (std::size_t b = 0; b < dragDelta_.size(); ++b)
                    if (buttonsInOrder_[b]) dragDelta_[b] += Vector2(e.dx, e.dy);
                break;
            case Pending::Kind::Scroll:
                scroll_ += Vector2(e.dx, e.dy);
                break;
            case Pending::Kind::Text:
                text_ += e.text;
                break;
            case Pending::Kind::PadAxis:
                pad_[static_cast<std::size_t>(e.x)] = e.y;
                break;
        }
    }
    // Anything fed by the loop above's handlers is newer than what was deferred.
    later.insert(later.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_ = std::move(later);
}

void InputSystem::Smooth(float dt) {
    for (const auto& [name, a] : bindings_.axes()) {
        // Mouse axes are read straight from this frame's deltas and need no smoothed value.
        if (a.source != AxisBinding::Source::Keys) continue;
        float& v = smoothed_[name];
        const float target = DigitalTarget(a);
        // Exact comparison works because DigitalTarget yields only -1, 0 or 1. Holding both
        // directions also gives 0, so the axis then falls back at the gravity rate.
        if (target == 0.f) {
            v = Mathf::MoveTowards(v, 0.f, a.gravity * dt);
            continue;
        }
        // With sensitivity 3, dt 0.1 and v at 0.5, a target of -1 gives -0.3 with snap, since v
        // restarts from 0, and 0.2 without it.
        if (a.snap && v != 0.f && (v > 0.f) != (target > 0.f)) v = 0.f;
        v = Mathf::MoveTowards(v, target, a.sensitivity * dt);
    }
}

// Held keys, pointer position, smoothed axes and the queue survive. Changes fed between frames
// still show as edges in the next one, because held_ moves only in ApplyQueue.
void InputSystem::OnFrameEnd() {
    prev_ = held_;
    for (auto& [name, v] : virtualButtons_) v.prev = v.held;
    pressedOrder_.clear();
    mouseDelta_ = {0.f, 0.f};
    dragDelta_.fill(Vector2(0.f));
    scroll_ = {0.f, 0.f};
    text_.clear();
}

// ------------------------------------------------------------------------------------------
// Reading

Vector2 InputSystem::mouseDragDelta(int button) const {
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) return Vector2(0.f);
    return dragDelta_[static_cast<std::size_t>(button)];
}

bool InputSystem::AnyHeld(const std::vector<KeyCode>& keys, bool previous) const {
    const auto& bits = previous ? prev_ : held_;
    // Bound lists are checked for validity here because bitset indexing is not; an empty list
    // counts as not held.
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return Valid(k) && bits[Index(k)]; });
}

float InputSystem::DigitalTarget(const AxisBinding& a) const {
    return (AnyHeld(a.positive, false) ? 1.f : 0.f) - (AnyHeld(a.negative, false) ? 1.f : 0.f);
}

float InputSystem::gamepadAxis(GamepadAxis a) const {
    return a < GamepadAxis::Count ? pad_[static_cast<std::size_t>(a)] : 0.f;
}

float InputSystem::PadValue(GamepadAxis a, float deadZone) const {
    // The 0.95 cap keeps the divisor 1 - dz at 0.05 or more.
    const float dz = std::clamp(deadZone, 0.f, 0.95f);
    if (!IsStick(a)) {
        const float v = std::max(gamepadAxis(a), 0.f);
        // With a dead zone of 0.2, a trigger at 0.6 reads (0.6 - 0.2) / 0.8 = 0.5.
        return v <= dz ? 0.f : (v - dz) / (1.f - dz);
    }
    // Radial: the stick's resting wobble is a small circle, not a cross; outside it the value
    // is rescaled so the response starts at 0 instead of jumping to the dead-zone edge.
    const bool isX = a == GamepadAxis::LeftX || a == GamepadAxis::RightX;
    const GamepadAxis xAxis = a <= GamepadAxis::LeftY ? GamepadAxis::LeftX : GamepadAxis::RightX;
    // The y axis is taken as the enumerator right after its x axis.
    const Vector2 stick(gamepadAxis(xAxis),
                        gamepadAxis(static_cast<GamepadAxis>(static_cast<int>(xAxis) + 1)));
    const float m = glm::length(stick);
    // Also rules out dividing by a zero length below, since dz is never negative.
    if (m <= dz) return 0.f;
    // With dz 0.2, a stick at (0.36, 0.48) has length 0.6 and scales to 0.5, giving 0.3 for x and
    // 0.4 for y. Capping m at 1 keeps a corner such as (1, 1) at about 0.71 per axis.
    const float scaled = (std::min(m, 1.f) - dz) / (1.f - dz);
    return (isX ? stick.x : stick.y) / m * scaled;
}

// Null means the axis was never set or has been cleared, which Known must tell apart from an axis
// set to 0.
const float* InputSystem::VirtualAxis(std::string_view name) const {
    auto it = virtualAxes_.find(name);
    return it == virtualAxes_.end() ? nullptr : &it->second;
}

const InputSystem::VirtualButton* InputSystem::FindVirtualButton(std::string_view name) const {
    auto it = virtualButtons_.find(name);
    return it == virtualButtons_.end() ? nullptr : &it->second;
}

bool InputSystem::Known(std::string_view name, bool isAxis) {
    const bool known = isAxis ? (bindings_.axis(name) || VirtualAxis(name))
                              : (bindings_.button(name) || FindVirtualButton(name));
    // The insert succeeds only the first time, so a name read every frame is logged once.
    if (!known && warned_.insert(std::string(name)).second)
        Debug::LogWarning(fmt::format("Input {} '{}' is not set up: it reads as {}",
                                      isAxis ? "axis" : "button", name, isAxis ? "0" : "up"));
    return known;
}

float InputSystem::GetAxis(std::string_view name) {
    if (!Known(name, true)) return 0.f;
    float value = 0.f;
    if (const AxisBinding* a = bindings_.axis(name)) {
        switch (a->source) {
            case AxisBinding::Source::Keys: {
                auto it = smoothed_.find(name);
                // No smoothed entry exists until Smooth has run with this binding, so the axis
                // reads 0 until then.
                value = it == smoothed_.end() ? 0.f : it->second;
                if (a->gamepadAxis) value = Stronger(value, PadValue(*a->gamepadAxis, a->deadZone));
                break;
            }
            case AxisBinding::Source::MouseX:
                // Not clamped: mouse and scroll axes can go beyond -1..1.
                value = mouseDelta_.x * a->sensitivity;
                break;
            case AxisBinding::Source::MouseY:
                value = mouseDelta_.y * a->sensitivity;
                break;
            case AxisBinding::Source::MouseScroll:
                value = scroll_.y * a->sensitivity;
                break;
        }
    }
    if (const float* v = VirtualAxis(name)) value = Stronger(value, *v);
    return value;
}

float InputSystem::GetAxisRaw(std::string_view name) {
    if (!Known(name, true)) return 0.f;
    const AxisBinding* a = bindings_.axis(name);
    // These sources are never smoothed, so the raw and normal values are the same.
    if (a && a->source != AxisBinding::Source::Keys) return GetAxis(name);
    float value = 0.f;
    if (a) {
        // Skips smoothed_, so a key gives its full 1 or -1 in the frame it goes down; the stick
        // still passes through its dead zone.
        value = DigitalTarget(*a);
        if (a->gamepadAxis) value = Stronger(value, PadValue(*a->gamepadAxis, a->deadZone));
    }
    if (const float* v = VirtualAxis(name)) value = Stronger(value, *v);
    return value;
}

bool InputSystem::GetButton(std::string_view name) {
    if (!Known(name, false)) return false;
    const ButtonBinding* b = bindings_.button(name);
    const VirtualButton* v = FindVirtualButton(name);
    return (b && AnyHeld(b->keys, false)) || (v && v->held);
}

bool InputSystem::GetButtonDown(std::string_view name) {
    if (!Known(name, false)) return false;
    const ButtonBinding* b = bindings_.button(name);
    const VirtualButton* v = FindVirtualButton(name);
    const bool now = (b && AnyHeld(b->keys, false)) || (v && v->held);
    const bool before = (b && AnyHeld(b->keys, true)) || (v && v->prev);
    // Edges come from all sources taken together: with two keys bound, pressing the second while
    // the first is held is not a new press.
    return now && !before;
}

bool InputSystem::GetButtonUp(std::string_view name) {
    if (!Known(name, false)) return false;
    const ButtonBinding* b = bindings_.button(name);
    const VirtualButton* v = FindVirtualButton(name);
    const bool now = (b && AnyHeld(b->keys, false)) || (v && v->held);
    const bool before = (b && AnyHeld(b->keys, true)) || (v && v->prev);
    // Fires only once the last held source lets go. Swapping one bound key for another within a
    // frame gives neither a down nor an up.
    return !now && before;
}

}  // namespace engine
