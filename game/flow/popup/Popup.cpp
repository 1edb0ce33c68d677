/*
 * Runs one pooled text from placement to release. Show colours it, Begin sets the rest and starts
 * Fade, and Fade turns the text with the camera each frame, moves it after the freeze and finally
 * hands the object back. It counts scaled time, so popups stand still while the game is paused.
 */
#include "game/flow/popup/Popup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/flow/popup/PopupController.h"

namespace Mossgrove::Game {

void Popup::OnEnable() {
    // Looked up once; a reused object keeps the text it found.
    if (!textMesh) textMesh.Reset(GetComponentInChildren<engine::Text>());
}

void Popup::Show(PopupController* c, const engine::Vector3& position, const std::string& text,
                 const engine::Color& color, float time, float freezeTime) {
    if (engine::Text* t = textMesh.get()) t->color = color;
    Begin(c, position, text, color, time, freezeTime);
}

void Popup::Begin(PopupController* c, const engine::Vector3& position, const std::string& text,
                  const engine::Color& color, float time, float freezeTime) {
    controller.Reset(c);
    gameObject()->SetActive(true);
    transform()->SetPosition(position);
    if (engine::Text* t = textMesh.get()) t->text = text;
    // Two fades on one object would both move it, and the older would release it too early.
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(time, freezeTime, color));
}

void Popup::ApplyFade(const engine::Color& color, float alpha) {
    if (engine::Text* t = textMesh.get()) t->color = engine::Color(color.r, color.g, color.b, alpha);
}

engine::Routine Popup::Fade(float time, float freezeTime, engine::Color color) {
    float elapsed = 0.f;
    for (;;) {
        // Tested before the first wait, so a popup with no time never waits for a frame. The
        // negated form also ends it when the sum is NaN.
        if (!(elapsed < time + freezeTime)) {
            fade_ = {};
            // Releasing switches this object off, which ends the routine: nothing may follow.
            if (PopupController* c = controller.get())
                c->Release(gameObject());
            else
                engine::ObjectPool::Instance().Release(gameObject());
            co_return;
        }
        const float dt = engine::Time::deltaTime;
        if (PopupController* c = controller.get()) {
            // Taking the camera's rotation keeps the text facing the screen and makes its up axis,
            // used for the rise below, the camera's.
            if (engine::Camera* cam = c->gameCamera.get())
                transform()->SetRotation(cam->transform()->rotation());
        }
        elapsed += dt;
        if (elapsed > freezeTime) {
            transform()->SetPosition(transform()->position() + transform()->up() * (speed * dt));
            // A time of 0 counts as fully faded, which avoids dividing by zero.
            ApplyFade(color, 1.f - std::clamp(time > 0.f ? elapsed / time : 1.f, 0.f, 1.f));
        }
        co_await engine::NextFrame{};
    }
}

// The controller is left out because Begin sets it at every use.
void Popup::RemapReferences(const engine::CloneMap& map) {
    map.Remap(textMesh);
}

}  // namespace Mossgrove::Game
