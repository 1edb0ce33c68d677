/*
 * Assembles the world map in code: a camera drawing into a texture, a scroll view showing it, the
 * MapController that links them, and the markers. Build and AddMarker create their main object
 * inactive, fill in its references and activate it last, because the components read those
 * references as they start. LookOf supplies both the painted markers and MarkerColor, so the
 * legend's colours cannot drift from the map's.
 */
#include "game/map/MapPrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/flow/GameTimeController.h"
#include "game/map/MapController.h"
#include "game/map/MapObject.h"
#include "game/map/MapObjectRotation.h"

namespace Mossgrove::Game {

namespace {

using engine::Color;
using engine::Vector3;

struct Look {
    Color fill, rim;
    float radius;  // units on the ground
    bool pointer;
};

// Home breaks out to the final return, which also serves a value outside the enum. With no default
// case, a compiler can warn when a new kind is not handled.
Look LookOf(MapPrefabs::Marker kind) {
    switch (kind) {
        case MapPrefabs::Marker::Player:
            return {Color(1.f, 0.85f, 0.2f, 1.f), Color(0.35f, 0.2f, 0.f, 1.f), 7.f, true};
        case MapPrefabs::Marker::Family:
            return {Color(0.55f, 0.85f, 1.f, 1.f), Color(0.05f, 0.2f, 0.35f, 1.f), 5.f, false};
        case MapPrefabs::Marker::QuestGiver:
            return {Color(0.78f, 0.45f, 1.f, 1.f), Color(0.2f, 0.05f, 0.3f, 1.f), 6.f, false};
        case MapPrefabs::Marker::QuestTarget:
            return {Color(1.f, 0.3f, 0.25f, 1.f), Color(0.35f, 0.02f, 0.f, 1.f), 6.f, false};
        case MapPrefabs::Marker::Home:
            break;
    }
    return {Color(0.75f, 0.52f, 0.3f, 1.f), Color(0.25f, 0.12f, 0.03f, 1.f), 6.f, false};
}

void Paint(engine::Mesh& m, const Color& c) {
    // The parts end up in one mesh with one material, so the colour has to be carried by the
    // vertices.
    m.SetColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), c));
}

// Drawn like a sprite: in the x-y plane, facing +z, up along +y.
engine::MeshPtr MarkerMesh(const Look& look) {
    auto mesh = std::make_shared<engine::Mesh>("Map Marker");
    // A quarter turn about x takes the cylinder's axis from +y to +z, so its round face looks
    // along z.
    const engine::Matrix4x4 upright = glm::mat4_cast(glm::quat(glm::radians(Vector3(90.f, 0.f, 0.f))));
    engine::MeshPtr rim = engine::ProceduralMeshes::Cylinder(look.radius, 0.2f, 24);
    Paint(*rim, look.rim);
    mesh->Append(*rim, upright);
    // Narrower but thicker than the rim, so its face stands clear of the rim's and leaves a ring
    // around it: for the player 7 * 0.75 = 5.25, a ring 1.75 wide.
    engine::MeshPtr disc = engine::ProceduralMeshes::Cylinder(look.radius * 0.75f, 0.4f, 24);
    Paint(*disc, look.fill);
    mesh->Append(*disc, upright);
    if (look.pointer) {
        engine::MeshPtr tip = engine::ProceduralMeshes::Box(Vector3(look.radius * 0.5f, look.radius, 0.5f));
        Paint(*tip, look.rim);
        // For radius 7 the box is 7 long and centred at 7.7, so it runs from 4.2 to 11.2: it
        // overlaps the disc and sticks out 4.2 past the rim.
        mesh->Append(*tip, glm::translate(engine::Matrix4x4(1.f), Vector3(0.f, look.radius * 1.1f, 0.f)));
    }
    // Needed after the last Append, so that the bounds take in the pointer too.
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

engine::Color MapPrefabs::MarkerColor(Marker kind) {
    return LookOf(kind).fill;
}

engine::GameObject* MapPrefabs::AddMarker(engine::Transform* target, Marker kind, int markerLayer) {
    const Look look = LookOf(kind);
    engine::GameObject* root = engine::GameObject::Create("Map Marker");
    root->layer = markerLayer;
    // Held inactive while it is put together: MapObject follows as soon as it is enabled, and with
    // no target yet it would destroy this object.
    root->SetActive(false);
    engine::GameObject* picture = engine::GameObject::Create("Picture");
    picture->layer = markerLayer;
    picture->transform()->SetParent(root->transform(), false);
    picture->AddComponent<engine::MeshFilter>(MarkerMesh(look));
    auto material = std::make_shared<engine::Material>("Unlit");
    material->name = "Map Marker";
    picture->AddComponent<engine::MeshRenderer>(material);
    picture->AddComponent<MapObjectRotation>()->LookOn(MapObjectRotation::NORTH_UP);
    root->AddComponent<MapObject>()->target.Reset(target);
    root->SetActive(true);
    return root;
}

void MapPrefabs::MarkAll(const std::vector<engine::Transform*>& targets, Marker kind, int markerLayer) {
    // Taken once, before any marker is added, so `targets` should name each transform only once.
    const std::vector<MapObject*> markers = engine::FindObjectsOfType<MapObject>();
    for (engine::Transform* t : targets) {
        bool marked = false;
        // The kind is not compared: a target that already has a marker of another kind keeps that
        // one.
        for (const MapObject* m : markers) marked = marked || m->target.get() == t;
        if (!marked) AddMarker(t, kind, markerLayer);
    }
}

MapController* MapPrefabs::Build(const Desc& d) {
    // The camera over the middle of the world, north (+z) at the top of its picture.
    engine::GameObject* camGo = engine::GameObject::Create("Map Camera");
    // Just over the markers (MapObject::HEIGHT over the highest ground): the world's fog grows
    // with distance from the lens, and from higher up it would veil the whole picture.
    camGo->transform()->SetPosition(Vector3(0.f, d.groundTop + MapObject::HEIGHT + 5.f, 0.f));
    camGo->transform()->SetEulerAngles(Vector3(90.f, 0.f, 0.f));
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    // This is half the height of the view: 640 units across gives 320. A point at x = 160 then
    // lies (160 + 320) / 640 = 0.75 of the way across the picture.
    cam->orthographicSize = d.worldSize * 0.5f;
    cam->nearClipPlane = 1.f;
    // With groundTop 80 the lens is at 80 + 55 + 5 = 140 and the far plane at 195, so the view
    // reaches down to y = -55.
    cam->farClipPlane = d.groundTop + MapObject::HEIGHT + 60.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.2f, 0.32f, 0.22f, 1.f);
    cam->depth = -10.f;  // before the main camera
    // Width and height are equal, so the picture spans worldSize both ways and fits the square
    // content without stretching.
    cam->targetTexture = std::make_shared<engine::RenderTexture>(d.pictureSize, d.pictureSize, 24);

    engine::ScrollRect* scroll = engine::DefaultControls::CreateScrollView(
        d.panel, "Map View", d.viewSize, engine::Vector2(d.contentSize, d.contentSize));
    auto* viewRect = scroll->GetComponent<engine::RectTransform>();
    viewRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    viewRect->SetPivot({0.5f, 0.5f});
    viewRect->SetAnchoredPosition(d.viewOffset);
    viewRect->SetSizeDelta(d.viewSize);
    engine::RectTransform* content = scroll->content.get();
    // The image sits on the content object itself, so it scrolls with it, and the content's size
    // that CentredPosition uses is also the picture's.
    auto* picture = content->gameObject()->AddComponent<engine::RawImage>();
    picture->texture = cam->targetTexture;

    engine::GameObject* go = engine::GameObject::Create("Map");
    // MapController::Start hides the screen, switches the camera off and adds the button
    // listeners, so those references must be in place before activation.
    go->SetActive(false);
    auto* map = go->AddComponent<MapController>();
    map->renderCamera.Reset(cam);
    map->mapScreen.Reset(d.screen);
    // Without a panel mapRect stays unset, and Open skips the scaling.
    if (d.panel) map->mapRect.Reset(d.panel->gameObject()->GetComponent<engine::RectTransform>());
    map->openButton.Reset(d.openButton);
    map->closeButton.Reset(d.closeButton);
    map->time.Reset(d.time);
    map->content.Reset(content);
    map->skrollView.Reset(scroll->viewport.get());
    map->markerLayer = d.markerLayer;
    // The player reference is left unset; Start looks it up by its tag.
    go->SetActive(true);
    return map;
}

}  // namespace Mossgrove::Game
