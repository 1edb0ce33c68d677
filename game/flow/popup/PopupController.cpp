/*
 * Takes popups from the object pool, stacks those that appear close together and lists them in
 * popups while they are out. Show and ShowXp follow the same path: acquire, check the component,
 * find a free height, list the object, start it. The popup ends the cycle itself by calling
 * Release here.
 */
#include "game/flow/popup/PopupController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/Camera.h"
#include "game/flow/popup/Popup.h"
#include "game/flow/popup/PopupXp.h"
#include "game/settings/AccessibilitySettings.h"

namespace Mossgrove::Game {

engine::Color PopupController::PaletteColor(const engine::Color& color) {
    // The damage colours follow the chosen palette; any other colour is the caller's own.
    const auto s = Settings::AccessibilitySettings::Load();
    // Compared by exact value, so a caller gets the palette only by passing one of these two
    // constants; a slightly different shade is used unchanged.
    if (color == DAMAGE_TAKEN_COLOR) return s.palette().damageTaken;
    if (color == DAMAGE_DEALT_COLOR) return s.palette().damageDealt;
    return color;
}

void PopupController::Start() {
    popups.clear();
}

void PopupController::Show(const engine::Vector3& position, const std::string& text,
                           const engine::Color& color, float time, float freezeTime) {
    engine::GameObject* go = engine::ObjectPool::Instance().Acquire(POPUP_NAME);
    if (!go) return;
    Popup* popup = go->GetComponent<Popup>();
    if (!popup) {
        engine::Debug::LogError("PopupController: the pooled \"Popup\" has no Popup component");
        // Goes straight back to the pool, as it has not been listed yet.
        engine::ObjectPool::Instance().Release(go);
        return;
    }
    // Listed first: a popup with no time at all goes back to the pool inside Show.
    const engine::Vector3 at = StackedPosition(position);
    popups.emplace_back(go);
    popup->Show(this, at, text, PaletteColor(color), time, freezeTime);
}

void PopupController::ShowXp(const engine::Vector3& position, const std::string& text, float time,
                             float freezeTime) {
    engine::GameObject* go = engine::ObjectPool::Instance().Acquire(POPUP_XP_NAME);
    if (!go) return;
    PopupXp* popup = go->GetComponent<PopupXp>();
    if (!popup) {
        engine::Debug::LogError("PopupController: the pooled \"PopupXp\" has no PopupXp component");
        engine::ObjectPool::Instance().Release(go);
        return;
    }
    // Found before this object is listed, or it could count itself as an obstacle at the place it
    // had in its last use.
    const engine::Vector3 at = StackedPosition(position);
    popups.emplace_back(go);
    popup->ShowXp(this, at, text, time, freezeTime);
}

engine::Vector3 PopupController::StackedPosition(const engine::Vector3& position) const {
    // Popups rise along their own up axis, which is the camera's: stack along it too.
    engine::Vector3 up(0.f, 1.f, 0.f);
    if (const engine::Camera* cam = gameCamera.get()) up = cam->transform()->up();
    std::vector<float> heights;
    for (const auto& r : popups) {
        const engine::GameObject* go = r.get();
        // Destroyed or hidden popups take up no room.
        if (!go || !go->activeInHierarchy()) continue;
        const engine::Vector3 d = go->transform()->position() - position;
        // Splits the offset into a height along up and the sideways rest. Only the rest is held
        // against stackRadius, so popups above or below in the same column count however far away
        // they are; comparing squares saves a root.
        const float h = glm::dot(d, up);
        const engine::Vector3 side = d - up * h;
        if (glm::dot(side, side) < stackRadius * stackRadius) heights.push_back(h);
    }
    // The single upward pass below needs ascending order. With a spacing of 0.5, heights 0.1 and
    // 0.7 move the slot from 0 to 0.6 and then to 1.2. Taken as 0.7, 0.1, the pass would skip 0.7
    // and end at 0.6, almost on top of it.
    std::sort(heights.begin(), heights.end());
    float slot = 0.f;
    // Moves up only when a popup lies within one spacing of the slot, so a large enough gap is
    // filled: heights 0 and 1.2 with spacing 0.5 give 0.5.
    for (float h : heights)
        if (h > slot - stackSpacing && h < slot + stackSpacing) slot = h + stackSpacing;
    return position + up * slot;
}

void PopupController::Release(engine::GameObject* gameobj) {
    if (!gameobj) return;
    // Destroyed entries go too: a popup whose scene went away must not pile up here.
    auto it = std::find_if(popups.begin(), popups.end(),
                           [&](const engine::Ref<engine::GameObject>& r) { return r.get() == gameobj; });
    // An object that is not listed, for instance after Start cleared the list, still goes back to
    // the pool.
    if (it != popups.end()) popups.erase(it);
    std::erase_if(popups, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    // Comes last, because it switches the popup off and so ends the fade routine that called
    // Release.
    engine::ObjectPool::Instance().Release(gameobj);
}

void PopupController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(gameCamera);
}

}  // namespace Mossgrove::Game
