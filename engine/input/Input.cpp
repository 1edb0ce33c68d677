/*
 * Forwards static input calls to the InputSystem of the current engine, which is looked up again
 * on each call, so nothing is cached here between engines. Reads give the system's answer, or
 * zero, false or an empty value when there is no engine; feeds and virtual controls are dropped in
 * that case. Mouse and gamepad buttons are first turned into KeyCodes and then share the path of
 * keyboard keys. bindings() is the exception, as it needs an engine.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// Null when no engine is current, so callers test it before use. The engine owns the system: fetch
// the pointer afresh in each call, as a kept one could outlive its engine.
InputSystem* Sys() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->GetSubsystem<InputSystem>() : nullptr;
}
}  // namespace

float Input::GetAxis(std::string_view name) {
    InputSystem* s = Sys();
    return s ? s->GetAxis(name) : 0.f;
}
float Input::GetAxisRaw(std::string_view name) {
    InputSystem* s = Sys();
    return s ? s->GetAxisRaw(name) : 0.f;
}
bool Input::GetButton(std::string_view name) {
    InputSystem* s = Sys();
    return s && s->GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    InputSystem* s = Sys();
    return s && s->GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    InputSystem* s = Sys();
    return s && s->GetButtonUp(name);
}
bool Input::GetKey(KeyCode key) {
    InputSystem* s = Sys();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = Sys();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = Sys();
    return s && s->GetKeyUp(key);
}
// Needs no null test of its own, since GetKey already answers false without an engine.
bool Input::GetMouseButton(int button) {
    return GetKey(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseButtonKey(button));
}
bool Input::anyKey() {
    InputSystem* s = Sys();
    return s && s->anyKey();
}
bool Input::anyKeyDown() {
    InputSystem* s = Sys();
    return s && s->anyKeyDown();
}
std::vector<KeyCode> Input::keysDown() {
    InputSystem* s = Sys();
    return s ? s->keysDown() : std::vector<KeyCode>{};
}
Vector2 Input::mousePosition() {
    InputSystem* s = Sys();
    return s ? s->mousePosition() : Vector2(0.f);
}
Vector2 Input::mouseDelta() {
    InputSystem* s = Sys();
    return s ? s->mouseDelta() : Vector2(0.f);
}
Vector2 Input::mouseDragDelta(int button) {
    InputSystem* s = Sys();
    return s ? s->mouseDragDelta(button) : Vector2(0.f);
}
Vector2 Input::mouseScrollDelta() {
    InputSystem* s = Sys();
    return s ? s->mouseScrollDelta() : Vector2(0.f);
}
std::string Input::inputString() {
    InputSystem* s = Sys();
    return s ? s->inputString() : std::string();
}
// A reference has no neutral value to fall back on, so this goes through Engine::Current() instead
// of Sys(). Call it only while an engine exists.
InputBindings& Input::bindings() {
    return Engine::Current().GetSubsystem<InputSystem>().bindings();
}

void Input::FeedKey(KeyCode key, bool down) {
    if (InputSystem* s = Sys()) s->FeedKey(key, down);
}
void Input::FeedMouseButton(int button, bool down) {
    FeedKey(MouseButtonKey(button), down);
}
void Input::FeedMouseMotion(float x, float y, float dx, float dy) {
    if (InputSystem* s = Sys()) s->FeedMouseMotion(x, y, dx, dy);
}
void Input::FeedMousePosition(float x, float y) {
    if (InputSystem* s = Sys()) s->FeedMousePosition(x, y);
}
// The arguments swap places: vertical comes first here so that dx can default to 0, while the
// system takes dx first. FeedScroll(1) arrives there as (0, 1).
void Input::FeedScroll(float dy, float dx) {
    if (InputSystem* s = Sys()) s->FeedScroll(dx, dy);
}
void Input::FeedText(std::string_view utf8) {
    if (InputSystem* s = Sys()) s->FeedText(utf8);
}
void Input::FeedGamepadAxis(GamepadAxis axis, float value) {
    if (InputSystem* s = Sys()) s->FeedGamepadAxis(axis, value);
}
void Input::FeedGamepadButton(GamepadButton button, bool down) {
    FeedKey(GamepadButtonKey(button), down);
}
// Down has to be fed before up; the reverse order would leave the key held.
void Input::TapKey(KeyCode key) {
    FeedKey(key, true);
    FeedKey(key, false);
}
void Input::ReleaseAll() {
    if (InputSystem* s = Sys()) s->ReleaseAll();
}

void Input::SetVirtualAxis(std::string_view name, float value) {
    if (InputSystem* s = Sys()) s->SetVirtualAxis(name, value);
}
void Input::SetVirtualButton(std::string_view name, bool down) {
    if (InputSystem* s = Sys()) s->SetVirtualButton(name, down);
}
// The last state fed is up, so a tap also ends a hold begun earlier with SetVirtualButton.
void Input::TapVirtualButton(std::string_view name) {
    SetVirtualButton(name, true);
    SetVirtualButton(name, false);
}
void Input::ClearVirtual() {
    if (InputSystem* s = Sys()) s->ClearVirtual();
}

}  // namespace engine
