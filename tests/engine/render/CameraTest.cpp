// Cameras: what they see (frustum, layers, per-layer cull distances), the visibility callbacks,
// projections, and rendering into a target without a device.
#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

class CameraTest : public RenderTest {};

TEST_F(CameraTest, FrustumDecidesWhatIsVisible) {
    Camera* cam = MakeCamera();
    cam->farClipPlane = 100.f;
    // The edge cases count on cubes 1 m wide. At depth 10 the right edge of a 16:9 view with a 60
    // degree field is at 10 x 1.777 x 0.577 = 10.25; a cube 0.4 further out still reaches in to
    // 10.15. At the far plane, a centre at 100.3 starts at 99.8 and is seen, while one at 101
    // starts at 100.5 and is not.
    struct Case {
        const char* what;
        Vector3 pos;
        bool visible;
    } cases[] = {
        {"straight ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"off to the right beyond the view", {40, 0, 10}, false},
        {"at the right edge, partly inside", {10 * 1.777f * 0.577f + 0.4f, 0, 10}, true},
        {"above the view", {0, 20, 10}, false},
        {"beyond the far plane", {0, 0, 101}, false},
        {"straddling the far plane", {0, 0, 100.3f}, true},
        {"nearer than the near plane", {0, 0, -0.4f}, false},
    };
    for (const Case& c : cases) {
        MeshRenderer* r = MakeCube(c.pos);
        EXPECT_EQ(render().IsVisibleTo(*cam, *r), c.visible) << c.what;
        r->gameObject()->SetActive(false);
    }
}

TEST_F(CameraTest, CullingMaskAndPerLayerDistances) {
    Camera* cam = MakeCamera();
    cam->farClipPlane = 500.f;
    MeshRenderer* near8 = MakeCube({0, 0, 30}, 8);
    MeshRenderer* far8 = MakeCube({0, 0, 60}, 8);
    MeshRenderer* far0 = MakeCube({0, 0, 60}, 0);
    // Off-axis: 45 m ahead but 30 m to the side, 54 m away in a straight line.
    MeshRenderer* side8 = MakeCube({30, 0, 45}, 8);
    // The side cube is about 34 degrees off the axis, well inside this wide view, so only the
    // distance rule can hide it.
    cam->fieldOfView = 100.f;

    // Layer 8 now ends at 50 while the others keep 500. The side cube separates the two ways of
    // measuring: its depth of 45 passes, its straight distance of 54 does not.
    cam->layerCullDistances[8] = 50.f;
    EXPECT_TRUE(render().IsVisibleTo(*cam, *near8));
    EXPECT_FALSE(render().IsVisibleTo(*cam, *far8));
    EXPECT_TRUE(render().IsVisibleTo(*cam, *far0)) << "other layers keep the far plane";
    EXPECT_TRUE(render().IsVisibleTo(*cam, *side8)) << "planar: measured along the view direction";
    cam->layerCullSpherical = true;
    EXPECT_FALSE(render().IsVisibleTo(*cam, *side8)) << "spherical: measured from the camera";
    cam->layerCullSpherical = false;

    cam->layerCullDistances[8] = 0.f;  // 0 = the far plane
    EXPECT_TRUE(render().IsVisibleTo(*cam, *far8));
    EXPECT_FLOAT_EQ(cam->CullDistance(8), 500.f);
    // With no distance of its own, the layer follows the far plane as it changes, so the cube at
    // 60 drops out at 55.
    cam->farClipPlane = 55.f;
    EXPECT_FALSE(render().IsVisibleTo(*cam, *far8));

    cam->farClipPlane = 500.f;
    // Clears bit 8 and leaves the other layers on.
    cam->cullingMask = ~(1u << 8);
    EXPECT_FALSE(render().IsVisibleTo(*cam, *near8));
    EXPECT_TRUE(render().IsVisibleTo(*cam, *far0));
    auto seen = render().VisibleRenderers(*cam);
    // Three of the four cubes are on layer 8, which leaves far0 alone.
    EXPECT_EQ(seen.size(), 1u);
}

// Renderers switched off and on, some twice before a frame, some deleted: each is counted and seen
// once, those switched on again after the ones that stayed.
TEST_F(CameraTest, RenderersComingAndGoingAreEachSeenOnce) {
    Camera* cam = MakeCamera();
    std::vector<MeshRenderer*> cubes;
    // The x positions repeat from -1.5 to 1.5 at depth 10, so the cubes are in full view and a
    // missing one can't be blamed on culling.
    for (int i = 0; i < 12; ++i) cubes.push_back(MakeCube({static_cast<float>(i % 4) - 1.5f, 0, 10}));
    Step();
    for (int i : {1, 4, 7}) cubes[static_cast<std::size_t>(i)]->SetEnabled(false);
    // Cube 4 goes off, on, off and on again without a frame in between. It must end up registered
    // once, not once per switch.
    cubes[4]->SetEnabled(true);
    cubes[4]->SetEnabled(false);
    cubes[4]->SetEnabled(true);
    Destroy(cubes[9]->gameObject());
    Step();
    // 12 cubes, less the destroyed 9 and the disabled 1 and 7.
    EXPECT_EQ(render().stats().renderers, 9);
    cubes[7]->SetEnabled(true);
    Step();
    const auto seen = render().VisibleRenderers(*cam);
    std::vector<Renderer*> want;
    // The eight that were never touched keep their order, then come 4 and 7 in the order they were
    // switched back on. Cubes 1 and 9 must be absent.
    for (int i : {0, 2, 3, 5, 6, 8, 10, 11, 4, 7}) want.push_back(cubes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(seen, want);
    EXPECT_EQ(render().stats().renderers, 10);
}

// Counts the visibility callbacks its object receives.
class VisibilityLog : public Behaviour {
public:
    int became = 0, lost = 0;
    void OnBecameVisible() override { ++became; }
    void OnBecameInvisible() override { ++lost; }
};

TEST_F(CameraTest, VisibilityCallbacksFollowEveryCamera) {
    Camera* cam = MakeCamera();
    MeshRenderer* cube = MakeCube({0, 0, 10});
    auto* log = cube->gameObject()->AddComponent<VisibilityLog>();
    Step();
    EXPECT_TRUE(cube->isVisible());
    EXPECT_EQ(log->became, 1);
    StepFrames(3);
    EXPECT_EQ(log->became, 1) << "once per change, not every frame";

    cube->transform()->SetPosition({0, 0, -10});
    Step();
    EXPECT_FALSE(cube->isVisible());
    EXPECT_EQ(log->lost, 1);

    // A second camera looking back sees it again: visible means seen by any camera.
    Camera* back = MakeCamera({0, 0, 0}, "Untagged");
    // Half a turn about Y makes this camera look along -Z, straight at the cube the first camera
    // has behind it.
    back->transform()->SetEulerAngles({0, 180, 0});
    Step();
    EXPECT_EQ(log->became, 2);
    back->SetEnabled(false);
    Step();
    EXPECT_EQ(log->lost, 2) << "a disabled camera sees nothing";

    cube->transform()->SetPosition({0, 0, 10});
    Step();
    EXPECT_EQ(log->became, 3);
    cube->SetEnabled(false);  // a switched-off renderer is no longer seen
    // Checked before the next Step: switching the renderer off sends the callback at once. The
    // check after the step makes sure the frame doesn't send it again.
    EXPECT_EQ(log->lost, 3);
    Step();
    EXPECT_EQ(log->lost, 3);
    // The camera goes off before the cube comes back, so the next frame has no viewer at all.
    cam->SetEnabled(false);
    cube->SetEnabled(true);
    Step();
    EXPECT_EQ(log->became, 3) << "no camera, nothing visible";
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera({}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = MakeCamera({}, "MainCamera");
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    // A tagged camera that is switched off doesn't count, and the untagged one is not taken in its
    // place.
    EXPECT_EQ(Camera::main(), nullptr);
    main->SetEnabled(true);
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // An inactive object takes its camera off the list too, even though the component itself is
    // enabled again.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras()[0], other);
}

TEST_F(CameraTest, ScreenPointsKeepRightOnTheRight) {
    Camera* cam = MakeCamera({0, 1, 0});
    Vector3 centre = cam->WorldToScreenPoint({0, 1, 10});
    // The picture is 1280 x 720, so its middle is 640, 360. The z value is the depth along the
    // view, here 10.
    EXPECT_NEAR(centre.x, 640.f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.f, 1e-2f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    Vector3 right = cam->WorldToScreenPoint({2, 1, 10});
    Vector3 up = cam->WorldToScreenPoint({0, 3, 10});
    EXPECT_GT(right.x, 640.f) << "+X of the world is on the right of the picture";
    EXPECT_GT(up.y, 360.f) << "screen y grows upwards";

    // Tilted and turned, so a mix-up of axes or signs can't cancel out in the round trip.
    cam->transform()->SetEulerAngles({10, 35, 0});
    const Vector3 p{3.f, 2.f, 12.f};
    Vector3 s = cam->WorldToScreenPoint(p);
    // The z from WorldToScreenPoint has to be passed along, since x and y alone describe a whole
    // ray.
    Vector3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::length(back - p), 0.f, 1e-3f);
    Vector3 v = cam->WorldToViewportPoint(p);
    EXPECT_NEAR(glm::length(cam->ViewportToWorldPoint(v) - p), 0.f, 1e-3f);

    // A target replaces the window's size: 170 x 170 gives an aspect of 1, and a point straight
    // ahead lands at 170 / 2 = 85.
    cam->targetTexture = std::make_shared<RenderTexture>(170, 170);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
    EXPECT_NEAR(cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward()).x, 85.f,
                1e-2f);
}

TEST_F(CameraTest, PortraitRenderWithoutADeviceReadsTheClearColour) {
    Camera* cam = MakeCamera({}, "Untagged");
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1.f);
    auto rt = std::make_shared<RenderTexture>(170, 170, 24);
    cam->targetTexture = rt;
    cam->Render();
    // ReadPixels takes its source from this static, so it must be set before the read. It is
    // cleared afterwards because it outlives the call.
    RenderTexture::active = rt;
    Texture2D tex(170, 170, false);
    tex.ReadPixels({0, 0, 170, 170}, 0, 0);
    RenderTexture::active = nullptr;
    tex.Apply();
    // The bytes are the clear colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
    // Opposite corners are read to show that the whole target was cleared.
    EXPECT_EQ(tex.GetPixel32(0, 0), (Color32{51, 102, 153, 255}));
    EXPECT_EQ(tex.GetPixel32(169, 169), (Color32{51, 102, 153, 255}));

    enginetest::LogCapture log;
    RenderTexture::active = rt;
    // One pixel wider than the target is enough to be refused with a log message.
    tex.ReadPixels({0, 0, 171, 10}, 0, 0);
    EXPECT_TRUE(log.Contains("outside the 170x170 source"));
    RenderTexture::active = nullptr;
    tex.ReadPixels({0, 0, 10, 10}, 0, 0);
    EXPECT_TRUE(log.Contains("needs a window")) << "no active target reads the screen, and there is none";
}

}  // namespace
