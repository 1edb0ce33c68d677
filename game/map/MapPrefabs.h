#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Mossgrove::Game {

class GameTimeController;
class MapController;

// The world map's parts: the camera high over the middle of the world drawing into a texture,
// the scroll view that shows the texture inside a window the scene made, the controller, and the
// markers over what the player looks for.
struct MapPrefabs {
    enum class Marker { Player, Family, QuestGiver, QuestTarget, Home };

    // The map window's key: every kind of marker once, with the text that names it.
    struct LegendEntry {
        Marker kind;
        const char* key;
    };
    static constexpr LegendEntry LEGEND[] = {{Marker::Player, "mapLegend.player"},
                                             {Marker::Family, "mapLegend.family"},
                                             {Marker::QuestGiver, "mapLegend.questGiver"},
                                             {Marker::QuestTarget, "mapLegend.questTarget"},
                                             {Marker::Home, "mapLegend.home"}};
    // The colour the map paints a marker's face in (the legend shows the same).
    static engine::Color MarkerColor(Marker kind);

    struct Desc {
        engine::GameObject* screen = nullptr;  // the window, shown and hidden whole
        engine::Transform* panel = nullptr;    // where the scroll view goes (its "Panel")
        engine::Vector2 viewSize{960.f, 560.f};
        engine::Vector2 viewOffset{0.f, -30.f};  // below the title
        engine::Button* openButton = nullptr;
        engine::Button* closeButton = nullptr;
        GameTimeController* time = nullptr;
        float worldSize = 640.f;     // units across, centred on the origin
        float groundTop = 80.f;      // units: the camera stands well above this
        int pictureSize = 1024;      // pixels of the map camera's texture
        float contentSize = 1400.f;  // canvas units of the picture in the scroll view
        int markerLayer = 15;
    };

    static MapController* Build(const Desc& desc);
    // A marker over `target`, seen by the map camera only; it goes when its target goes.
    static engine::GameObject* AddMarker(engine::Transform* target, Marker kind, int markerLayer);
    // Markers for those of `targets` that have none yet.
    static void MarkAll(const std::vector<engine::Transform*>& targets, Marker kind, int markerLayer);
};

}  // namespace Mossgrove::Game
