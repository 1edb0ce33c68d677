/*
 * Checks the map window, from the arithmetic that scrolls its picture to a whole window built in a
 * small scene. One plain test feeds pixels to the centring function. The fixture makes a main
 * camera, a player, a canvas with two buttons and a time controller, hands what the builder asks
 * for to MapPrefabs::Build, and its tests open and close the map, step frames and read back
 * positions, markers and colours. Opening stops game time, so the window's animation and the
 * markers have to run on real time. The time scale is global, so it is set back around each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameTimeController.h"
#include "game/map/MapController.h"
#include "game/map/MapObject.h"
#include "game/map/MapObjectRotation.h"
#include "game/map/MapPrefabs.h"

using namespace engine;
using namespace Mossgrove::Game;

namespace {

// A layer number, not a mask: the camera checks shift a bit by it, 1u << 15.
constexpr int MARKERS = 15;

// The expected y runs against the pixel's y: x = view.x / 2 - px / 1024 * content.x, but y = (1 -
// py / 1024) * content.y - view.y / 2. For pixel (256, 768) that gives 480 - 350 = 130 and 350 -
// 280 = 70.
TEST(MapCentring, PutsThePlayersPointInTheMiddleOfTheViewport) {
    const Vector2 screen(1024.f, 1024.f), view(960.f, 560.f), content(1400.f, 1400.f);
    struct Case {
        Vector2 pixel;
        Vector2 expected;
    } cases[] = {
        // In the middle of the map camera's picture: half the viewport less half the content.
        {{512.f, 512.f}, {view.x / 2.f - content.x / 2.f, content.y / 2.f - view.y / 2.f}},
        {{0.f, 1024.f}, {view.x / 2.f, -view.y / 2.f}},  // the top-left corner
        {{1024.f, 0.f}, {view.x / 2.f - content.x, content.y - view.y / 2.f}},
        {{256.f, 768.f}, {view.x / 2.f - content.x / 4.f, content.y / 4.f - view.y / 2.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixel.x << ", " << c.pixel.y);
        const Vector2 got = MapController::CentredPosition(c.pixel, screen, view, content);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
    }
}

class MapTest : public enginetest::EngineTest {
protected:
    MapTest() {
        Time::timeScale = 1.f;
        mainCamera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        player = GameObject::Create("Fox");
        // No field of the descriptor below points at the player, so the map has to find it in the
        // scene.
        player->tag = "Player";
        player->transform()->SetPosition(Vector3(0.f, 0.f, 0.f));
        time = GameObject::Create("Game Time")->AddComponent<GameTimeController>();
        GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {1280.f, 720.f}, 10);
        screen = DefaultControls::CreateUIObject("Map Window", canvas->transform(), {1280.f, 720.f});
        // The panel hangs under the screen, so hiding the screen hides the panel and its close
        // button too. The open button sits on the canvas itself and stays usable.
        GameObject* panel = DefaultControls::CreateUIObject("Panel", screen->transform(), {1060.f, 660.f});
        open = DefaultControls::CreateButton(canvas->transform(), "Map Button", "Map", {100.f, 40.f});
        close = DefaultControls::CreateButton(panel->transform(), "Close", "X", {40.f, 40.f});
        MapPrefabs::Desc d;
        d.screen = screen;
        d.panel = panel->transform();
        d.openButton = open;
        d.closeButton = close;
        d.time = time;
        d.worldSize = 200.f;
        d.groundTop = 10.f;
        d.markerLayer = MARKERS;
        map = MapPrefabs::Build(d);
        StepFrames(2);
    }
    // A test may end with the map open and the scale at 0, which would freeze the tests after it.
    ~MapTest() override { Time::timeScale = 1.f; }

    Camera* mainCamera = nullptr;
    GameObject* player = nullptr;
    GameTimeController* time = nullptr;
    GameObject* screen = nullptr;
    Button* open = nullptr;
    Button* close = nullptr;
    MapController* map = nullptr;
};

TEST_F(MapTest, OpeningPausesCentresOnThePlayerAndScalesTheWindowInOnRealTime) {
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(map->renderCamera->enabled());
    EXPECT_EQ(mainCamera->cullingMask & (1u << MARKERS), 0u);  // the markers are the map camera's
    EXPECT_NE(map->renderCamera->cullingMask & (1u << MARKERS), 0u);
    // The expected values place the 200 unit world around the origin: x is (50 + 100) / 200 = 0.75
    // from the left, z is (-50 + 100) / 200 = 0.25 from the bottom, so 0.75 from the top.
    player->transform()->SetPosition(Vector3(50.f, 0.f, -50.f));  // a quarter in from the right, bottom

    open->onClick.Invoke();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(map->renderCamera->enabled());
    EXPECT_EQ(Time::timeScale, 0.f);
    const Vector2 view = map->skrollView->rect().size();
    const Vector2 content = map->content->rect().size();
    const Vector2 at = map->content->anchoredPosition();
    EXPECT_NEAR(at.x, view.x / 2.f - 0.75f * content.x, 1.f);
    EXPECT_NEAR(at.y, 0.75f * content.y - view.y / 2.f, 1.f);
    // The scale is read before a frame has run, so the window must start from nothing at the click
    // itself.
    EXPECT_NEAR(map->mapRect->transform()->localScale().x, 0.f, 1e-4f);
    StepFrames(40);  // 0.67 s of real time while the game stands
    EXPECT_NEAR(map->mapRect->transform()->localScale().x, MapController::OPEN_SCALE, 1e-3f);

    close->onClick.Invoke();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(map->renderCamera->enabled());
    EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(MapTest, AMarkerKeepsFiftyFiveUnitsOverItsTargetAndGoesWithIt) {
    GameObject* wolf = GameObject::Create("Wolf");
    wolf->transform()->SetPositionAndRotation(Vector3(3.f, 2.f, 4.f), Quat::Euler(0.f, 30.f, 0.f));
    GameObject* marker = MapPrefabs::AddMarker(wolf->transform(), MapPrefabs::Marker::QuestTarget, MARKERS);
    EXPECT_EQ(marker->transform()->position(), Vector3(3.f, 2.f + MapObject::HEIGHT, 4.f));
    EXPECT_NEAR(marker->transform()->eulerAngles().y, 30.f, 1e-3f);

    // It catches up once a second of real time, paused or not.
    open->onClick.Invoke();
    wolf->transform()->SetPosition(Vector3(-6.f, 1.f, 0.f));
    // 30 frames are half a second, too early for the marker to follow; the next 31 bring it to 61
    // frames, just past the full second.
    StepFrames(30);
    EXPECT_EQ(marker->transform()->position(), Vector3(3.f, 2.f + MapObject::HEIGHT, 4.f));
    StepFrames(31);
    EXPECT_EQ(marker->transform()->position(), Vector3(-6.f, 1.f + MapObject::HEIGHT, 0.f));
    // While the map is open every picture lies north-up.
    auto* picture = marker->GetComponentInChildren<MapObjectRotation>();
    ASSERT_NE(picture, nullptr);
    // A turn of 40 degrees is put on by hand, so the checks below pass only if opening again lays
    // the picture straight.
    picture->LookOn(Vector3(-90.f, 40.f, 0.f));
    map->Close();
    map->Open();
    StepFrames(2);
    const Vector3 up = picture->transform()->rotation() * Vector3(0.f, 1.f, 0.f);
    EXPECT_NEAR(up.z, 1.f, 1e-3f);  // the picture's top towards north
    const Vector3 face = picture->transform()->rotation() * Vector3(0.f, 0.f, 1.f);
    EXPECT_NEAR(face.y, 1.f, 1e-3f);  // facing the camera above

    Destroy(wolf);
    // 70 frames are about 1.17 s, longer than one round of following, so the marker has had a turn
    // to notice that its target is gone.
    StepFrames(70);
    EXPECT_EQ(FindObjectsOfType<MapObject>().size(), 0u);
}

TEST_F(MapTest, EachOpeningMarksWhatCameSinceOnce) {
    GameObject* cub = GameObject::Create("Cub");
    // The handler runs on each opening and asks for the same cub again, so MarkAll has to pass
    // over a target that already has a marker; otherwise three openings would leave three.
    map->Opening.Add([cub] { MapPrefabs::MarkAll({cub->transform()}, MapPrefabs::Marker::Family, MARKERS); });
    EXPECT_TRUE(FindObjectsOfType<MapObject>().empty());
    for (int i = 0; i < 3; ++i) {
        map->Open();
        StepFrames(2);
        map->Close();
    }
    ASSERT_EQ(FindObjectsOfType<MapObject>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<MapObject>()[0]->target.get(), cub->transform());
    EXPECT_EQ(FindObjectsOfType<MapObject>()[0]->gameObject()->layer, MARKERS);
}

// The window's key must name every kind of dot once, each in the colour the map paints it, and no
// two kinds alike (a player could not tell them apart).
TEST_F(MapTest, TheLegendShowsEachMarkerKindOnceInItsOwnColour) {
    const MapPrefabs::Marker kinds[] = {MapPrefabs::Marker::Player, MapPrefabs::Marker::Family,
                                        MapPrefabs::Marker::QuestGiver, MapPrefabs::Marker::QuestTarget,
                                        MapPrefabs::Marker::Home};
    for (MapPrefabs::Marker kind : kinds) {
        int entries = 0;
        for (const MapPrefabs::LegendEntry& e : MapPrefabs::LEGEND) entries += e.kind == kind ? 1 : 0;
        EXPECT_EQ(entries, 1) << static_cast<int>(kind);

        GameObject* target = GameObject::Create("Target");
        GameObject* marker = MapPrefabs::AddMarker(target->transform(), kind, MARKERS);
        auto* filter = marker->GetComponentInChildren<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        const Color shown = MapPrefabs::MarkerColor(kind);
        bool painted = false;
        // One vertex in the kind's colour is enough, so the mesh may carry other colours as well.
        for (const Color& c : filter->sharedMesh->colors()) painted = painted || c == shown;
        EXPECT_TRUE(painted) << static_cast<int>(kind);
        for (MapPrefabs::Marker other : kinds) {
            if (other == kind) continue;
            EXPECT_FALSE(MapPrefabs::MarkerColor(other) == shown);
        }
    }
}

using MapObjectRotationTest = enginetest::EngineTest;

TEST_F(MapObjectRotationTest, FollowingLiesFlatTurnedHalfRoundFromThePlayer) {
    GameObject* p = GameObject::Create("Fox");
    p->transform()->SetEulerAngles(Vector3(0.f, 70.f, 0.f));
    // The heading is the player's 70 degrees plus 180, giving 250; the -90 about x lays the
    // picture flat.
    const Vector3 r = MapObjectRotation::Following(*p->transform());
    EXPECT_FLOAT_EQ(r.x, -90.f);
    EXPECT_NEAR(r.y, 250.f, 1e-3f);
    EXPECT_FLOAT_EQ(r.z, 0.f);
}

}  // namespace
