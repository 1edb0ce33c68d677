/*
 * Shows and hides the map screen together with its camera, and pauses the game in between. Open
 * pauses, raises Opening, centres the content on the player, then starts the marker alignment and
 * the panel's scaling; Close hides the map and resumes. Whether the map is open is read from the
 * screen's own active flag, not from a separate field.
 */
#include "game/map/MapController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameTimeController.h"
#include "game/map/MapObjectRotation.h"

namespace Mossgrove::Game {

void MapController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(renderCamera);
    map.Remap(mapScreen);
    map.Remap(mapRect);
    map.Remap(openButton);
    map.Remap(closeButton);
    map.Remap(time);
    map.Remap(content);
    map.Remap(skrollView);
    map.Remap(player);
}

engine::Vector2 MapController::CentredPosition(engine::Vector2 p, engine::Vector2 screen,
                                               engine::Vector2 viewport, engine::Vector2 contentSize) {
    // The content hangs from its top-left corner, so moving it left is negative x and moving it up
    // is positive y. With a 960 × 560 viewport, 1400 × 1400 content and the player at (768, 256)
    // of 1024 × 1024, x = 480 - 0.75 * 1400 = -570 and y = 0.75 * 1400 - 280 = 770. Nothing is
    // clamped here, so a player near the edge gives a position past the content's border.
    return {viewport.x * 0.5f - p.x / screen.x * contentSize.x,
            (1.f - p.y / screen.y) * contentSize.y - viewport.y * 0.5f};
}

void MapController::AlignMapWithPlayerPosition(engine::Camera& camera, const engine::Transform& p,
                                               engine::RectTransform& c,
                                               const engine::RectTransform& viewport) {
    const engine::Vector3 px = camera.WorldToScreenPoint(p.position());
    const engine::Vector2 screen(static_cast<float>(camera.pixelWidth()),
                                 static_cast<float>(camera.pixelHeight()));
    c.SetAnchoredPosition(CentredPosition({px.x, px.y}, screen, viewport.rect().size(), c.rect().size()));
}

void MapController::Start() {
    if (!player)
        if (engine::GameObject* go = engine::GameObject::FindWithTag("Player")) player.Reset(go->transform());
    // Clears one bit of each mask, for layer 15 the bit 1 << 15 = 32768. Only cameras listed at
    // this moment are changed; one made later keeps its own mask.
    if (markerLayer >= 0)
        for (engine::Camera* cam : engine::Camera::allCameras())
            if (cam != renderCamera.get()) cam->cullingMask &= ~(1u << markerLayer);
    EnableMap(false);
    if (engine::Button* b = openButton.get()) b->onClick.AddListener([this] { Open(); });
    if (engine::Button* b = closeButton.get()) b->onClick.AddListener([this] { Close(); });
}

bool MapController::IsOpen() const {
    const engine::GameObject* s = mapScreen.get();
    return s && s->activeSelf();
}

void MapController::EnableMap(bool on) {
    if (engine::GameObject* s = mapScreen.get()) s->SetActive(on);
    if (engine::Camera* cam = renderCamera.get()) cam->SetEnabled(on);
}

void MapController::Open() {
    // Keeps a repeated Open from pausing again, as Close resumes only once.
    if (IsOpen()) return;
    EnableMap(true);
    if (GameTimeController* t = time.get()) t->Pause();
    Opening.Invoke();
    engine::Camera* cam = renderCamera.get();
    const engine::Transform* p = player.get();
    engine::RectTransform* c = content.get();
    const engine::RectTransform* view = skrollView.get();
    if (cam && p && c && view) AlignMapWithPlayerPosition(*cam, *p, *c, *view);
    StartCoroutine(FindAllMapBotImagesAndAlign());
    if (engine::RectTransform* panel = mapRect.get()) {
        panel->transform()->SetLocalScale(engine::Vector3(0.f));
        // SetUpdate(true) runs the tween on real time; on the paused game clock the panel would
        // stay at scale zero.
        engine::Tween::Scale(panel, engine::Vector3(OPEN_SCALE), OPEN_SECONDS)->SetUpdate(true);
    }
}

void MapController::Close() {
    if (!IsOpen()) return;
    EnableMap(false);
    if (GameTimeController* t = time.get()) t->Resume();
}

engine::Routine MapController::FindAllMapBotImagesAndAlign() {
    // A frame later, so markers made this frame are among them.
    co_await engine::NextFrame();
    // One pass is enough: while the time scale is 0, MapObjectRotation's own loop leaves the
    // rotation alone.
    for (MapObjectRotation* r : engine::FindObjectsOfType<MapObjectRotation>())
        r->LookOn(MapObjectRotation::NORTH_UP);
}

}  // namespace Mossgrove::Game
