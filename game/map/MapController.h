#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Mossgrove::Game {

class GameTimeController;

// The world map: a pausing screen showing what a camera high above the world sees, in a scroll
// view centred on the player's spot when it opens. The markers (MapObject) live on their own
// layer, which only the map camera draws.
class MapController : public engine::Behaviour {
public:
    static constexpr float OPEN_SCALE = 0.85f;
    static constexpr float OPEN_SECONDS = 0.5f;  // real time: the game is paused meanwhile

    engine::Ref<engine::Camera> renderCamera;  // enabled only while the map is open
    engine::Ref<engine::GameObject> mapScreen;
    engine::Ref<engine::RectTransform> mapRect;  // the panel that scales in
    engine::Ref<engine::Button> openButton, closeButton;
    engine::Ref<GameTimeController> time;
    engine::Ref<engine::RectTransform> content;     // the map picture, anchored and pivoted top-left
    engine::Ref<engine::RectTransform> skrollView;  // the scroll view's viewport
    engine::Ref<engine::Transform> player;          // the one tagged "Player", on the first frame
    int markerLayer = -1;                           // hidden from every other camera when set
    // Raised as the map opens, before it is centred: the scene marks what came since (a family
    // member born, say).
    engine::Event<> Opening;

    MapController() = default;
    MapController(const MapController& o)
        : Behaviour(o),
          renderCamera(o.renderCamera),
          mapScreen(o.mapScreen),
          mapRect(o.mapRect),
          openButton(o.openButton),
          closeButton(o.closeButton),
          time(o.time),
          content(o.content),
          skrollView(o.skrollView),
          player(o.player),
          markerLayer(o.markerLayer) {}

    void Open();
    void Close();
    bool IsOpen() const;
    void EnableMap(bool on);

    // Where the content goes so the player's point on the map camera's w × h picture,
    // (px, py) with y up, sits in the middle of the viewport.
    static engine::Vector2 CentredPosition(engine::Vector2 playerPixel, engine::Vector2 screen,
                                           engine::Vector2 viewport, engine::Vector2 contentSize);
    static void AlignMapWithPlayerPosition(engine::Camera& renderCamera, const engine::Transform& player,
                                           engine::RectTransform& content,
                                           const engine::RectTransform& viewport);

    void Start() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine FindAllMapBotImagesAndAlign();
};

}  // namespace Mossgrove::Game
