// What reaches the pixels, with a real OpenGL context (a hidden window; run under xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "EngineTest.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// Fixture for tests that build a small scene, run a frame with Step() and then count or sample the
// pixels. The window is opened once and shared by the suite, while the render device is attached
// anew in each SetUp. MakeCamera and Covered belong together: the camera clears to pure blue, and
// Covered takes whatever is not that blue as drawn.
class GpuTest : public enginetest::EngineTest {
protected:
    static void SetUpTestSuite() {
        std::string why;
        // release() hands the window to a raw static pointer, so TearDownTestSuite has to delete
        // it. When Open fails the pointer stays null and the reason is kept for SetUp.
        window_ = Window::Open({.width = 320, .height = 240, .vsync = false, .hidden = true}, &why).release();
        if (!window_) skipReason_ = "no display (" + why + "): run under xvfb-run";
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so no device is attached without a window, and the test
        // body does not run.
        if (!window_) GTEST_SKIP() << skipReason_;
        RenderSettings::Reset();
        std::string why;
        ASSERT_TRUE(engine_.GetSubsystem<RenderSystem>().AttachDevice(&why)) << why;
    }
    // RenderSettings holds static values, so an ambient colour set by one test would otherwise
    // tint whatever is drawn after it.
    void TearDown() override { RenderSettings::Reset(); }

    // A camera looking along +Z at the origin from 3 m, clearing to a flat blue.
    Camera* MakeCamera(RenderTexturePtr target = nullptr) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0.f, 0.6f, -3.f});
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0.f, 0.f, 1.f);
        // With no target the camera draws to the window, which is what the overlay test reads
        // through ReadScreen.
        cam->targetTexture = std::move(target);
        return cam;
    }
    // ReadPixels takes its pixels from the active target, so the target is made active just for
    // that call and cleared again afterwards. The target must not be null, since its size decides
    // the size of the copy.
    static Texture2D Read(const RenderTexturePtr& rt) {
        Texture2D tex(rt->width(), rt->height(), false);
        RenderTexture::active = rt;
        tex.ReadPixels({0, 0, rt->width(), rt->height()}, 0, 0);
        RenderTexture::active = nullptr;
        tex.Apply();
        return tex;
    }
    // Counts the pixels that differ from the blue background, with a little slack: (5, 5, 250)
    // still counts as background, (12, 0, 255) as covered. It means nothing for a camera with
    // another clear colour.
    static int Covered(const Texture2D& t) {
        int n = 0;
        for (const Color32& p : t.GetPixels32()) n += !(p.r < 10 && p.g < 10 && p.b > 245);
        return n;
    }

    static inline Window* window_ = nullptr;
    static inline std::string skipReason_;
};

TEST_F(GpuTest, APortraitOfTheAnimalIsReadBackFromItsTarget) {
    GameObject* fox = AnimalBuilder::Build(AnimalLooks{});
    fox->transform()->SetEulerAngles({0.f, 90.f, 0.f});  // side on
    // White ambient light keeps the coat bright enough for the red threshold below; TearDown puts
    // the defaults back.
    RenderSettings::ambientSkyColor = RenderSettings::ambientEquatorColor = Color(1, 1, 1);
    auto rt = std::make_shared<RenderTexture>(170, 170, 24);
    Camera* cam = MakeCamera(rt);
    // The camera is enabled only around the explicit Render() call, so this covers a picture taken
    // on demand rather than one drawn by the frame loop.
    cam->SetEnabled(false);
    Step();
    cam->SetEnabled(true);
    cam->Render();
    cam->SetEnabled(false);
    Texture2D shot = Read(rt);
    const Color32 corner = shot.GetPixel32(0, 169);
    EXPECT_EQ(corner, (Color32{0, 0, 255, 255})) << "the clear colour around the animal";
    // Somewhere in the middle rows is the orange coat: red over green over blue.
    bool coat = false;
    // The scan stops at the first match. Asking for red over green over blue rules out both the
    // background, where blue is highest, and greys, where the channels are equal.
    for (int x = 40; x < 130 && !coat; ++x) {
        const Color32 c = shot.GetPixel32(x, 60);
        coat = c.r > 120 && c.r > c.g && c.g > c.b;
    }
    EXPECT_TRUE(coat);
    // 800 of the 170 x 170 = 28900 pixels is just under 3 percent, enough to tell a whole animal
    // from a few stray pixels.
    EXPECT_GT(Covered(shot), 800);
    if (const char* dump = std::getenv("MOSSGROVE_DUMP_PORTRAIT")) shot.WritePNG(dump);
}

TEST_F(GpuTest, BlendShapesReachTheScreen) {
    GameObject* fox = AnimalBuilder::Build(AnimalLooks{});
    auto* body = fox->GetComponentInChildren<SkinnedMeshRenderer>();
    auto rt = std::make_shared<RenderTexture>(128, 128, 24);
    MakeCamera(rt);
    Step();
    const int thin = Covered(Read(rt));
    // Shapes are picked by index, so a new order of shapes in the body mesh has to be followed
    // here.
    body->SetBlendShapeWeight(6, 100);  // bellyFat
    body->SetBlendShapeWeight(7, 100);  // neckThick
    Step();
    const int fat = Covered(Read(rt));
    // The growth must be more than 5 percent: with 2000 pixels when thin, at least 2101 are needed
    // when fat.
    EXPECT_GT(fat, thin + thin / 20) << "a fat body covers more of the picture";
}

TEST_F(GpuTest, CullDistanceKeepsFarObjectsOffThePicture) {
    auto rt = std::make_shared<RenderTexture>(64, 64, 24);
    Camera* cam = MakeCamera(rt);
    GameObject* box = GameObject::Create("Box");
    // The layer number is also the index into layerCullDistances, so it must match the entry set
    // below.
    box->layer = 8;
    box->AddComponent<MeshFilter>(ProceduralMeshes::Box({2, 2, 2}));
    box->AddComponent<MeshRenderer>();
    box->transform()->SetPosition({0.f, 0.6f, 20.f});
    Step();
    // Without this check, the zero after culling could just mean that the box was never in view.
    // Its centre is 23 m from the camera, well past the 15 m limit.
    EXPECT_GT(Covered(Read(rt)), 0);
    cam->layerCullDistances[8] = 15.f;
    Step();
    EXPECT_EQ(Covered(Read(rt)), 0);
}

TEST_F(GpuTest, SpritesBlendTheirPictureAndBillboardsFaceTheCamera) {
    auto rt = std::make_shared<RenderTexture>(64, 64, 24);
    MakeCamera(rt)->transform()->SetPosition({0.f, 0.f, -3.f});
    // Left half see-through, right half red.
    auto picture = std::make_shared<Texture2D>(8, 8, false);
    // Point filtering takes single texels, so the see-through and red halves do not mix at their
    // border.
    picture->filterMode = FilterMode::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, x < 4 ? Color(0, 0, 0, 0) : Color(1, 0, 0, 1));
    picture->Apply();
    GameObject* go = GameObject::Create("Marker");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->texture = picture;
    sprite->size = {2.f, 2.f};
    Step();
    Texture2D shot = Read(rt);
    // The sprite is centred in the 64-pixel picture, so columns 24 and 40 lie 8 pixels either side
    // of the middle, one in each half of the texture.
    EXPECT_EQ(shot.GetPixel32(24, 32), (Color32{0, 0, 255, 255})) << "the clear part shows what is behind";
    EXPECT_EQ(shot.GetPixel32(40, 32), (Color32{255, 0, 0, 255}));

    go->transform()->SetEulerAngles({0.f, 90.f, 0.f});  // edge on: gone
    Step();
    EXPECT_EQ(Covered(Read(rt)), 0);
    // The 90 degree turn is left in place, so the sprite can only reappear if billboarding
    // overrides the object's own rotation.
    sprite->billboard = true;  // turns back to the camera
    Step();
    EXPECT_GT(Covered(Read(rt)), 100);
}

TEST_F(GpuTest, OverlaysDrawOverTheSceneWithTheScreenSize) {
    MakeCamera();
    int width = 0, height = 0;
    engine_.GetSubsystem<RenderSystem>().AddOverlay([&](int w, int h) {
        width = w;
        height = h;
        // glClear obeys the scissor box, so only the 8 x 8 corner turns red; without it the
        // camera's picture would be wiped. The test is switched off again because it is context
        // state and would clip later drawing too.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 8, 8);
        glClearColor(1.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    Step();
    EXPECT_EQ(width, Screen::width);
    EXPECT_EQ(height, Screen::height);
    // Starts at 1 x 1, so the lookup at (100, 100) depends on ReadScreen giving it the size of the
    // screen.
    Texture2D screen(1, 1, false);
    ASSERT_TRUE(engine_.GetSubsystem<RenderSystem>().ReadScreen(screen));
    EXPECT_EQ(screen.GetPixel32(2, 2), (Color32{255, 0, 0, 255})) << "the overlay's corner";
    EXPECT_EQ(screen.GetPixel32(100, 100), (Color32{0, 0, 255, 255})) << "the camera's picture elsewhere";
    window_->SwapBuffers();
}

// A flat-coloured box, its middle at `at`.
GameObject* Block(const Vector3& at, const Vector3& size, const Color& c, bool seeThrough = false,
                  int layer = 0) {
    GameObject* go = GameObject::Create("Block");
    go->layer = layer;
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>(ProceduralMeshes::Box(size));
    // The tests look for these exact colours with CountNear, so the material must show them
    // without shading.
    auto m = std::make_shared<Material>("Unlit");
    m->SetColor(c);
    m->seeThrough = seeThrough;
    go->AddComponent<MeshRenderer>(m);
    return go;
}

// Each channel may be off by at most 11 and alpha is ignored: for red, (244, 11, 0) counts and
// (243, 0, 0) does not.
int CountNear(const Texture2D& t, Color32 want) {
    int n = 0;
    for (const Color32& p : t.GetPixels32())
        n += std::abs(p.r - want.r) < 12 && std::abs(p.g - want.g) < 12 && std::abs(p.b - want.b) < 12;
    return n;
}

// The animal the camera follows stays in sight through trees: a see-through prop between them
// gives way round the animal, while solid things, and props behind the animal, still cover.
TEST_F(GpuTest, SeeThroughPropsInFrontOfTheKeptSpotGiveWay) {
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
    auto rt = std::make_shared<RenderTexture>(96, 96, 24);
    Camera* cam = MakeCamera(rt);
    Block({0.f, 0.6f, 0.f}, {0.8f, 0.8f, 0.8f}, Color(1, 0, 0));  // the animal
    Step();
    // The count with nothing in the way is the yardstick for the cases below: with 500 pixels
    // alone, "shows" means at least 450 and "hidden" means fewer than 50.
    const int alone = CountNear(Read(rt), red);
    ASSERT_GT(alone, 200);

    struct Case {
        const char* what;
        float z;  // the prop's place along the view: the camera stands at -3, the animal at 0
        bool seeThrough;
        float radius;
        bool animalShows;
    } cases[] = {
        {"a tree in front, kept spot set", -1.5f, true, 1.f, true},
        {"a tree in front, no kept spot", -1.5f, true, 0.f, false},
        {"a wall in front (not see-through)", -1.5f, false, 1.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* prop = Block({0.f, 0.6f, c.z}, {1.6f, 3.f, 0.3f}, Color(0, 1, 0), c.seeThrough);
        // The focus is set in each case, so in the second one it is the zero radius alone that
        // turns the effect off.
        cam->seeThroughFocus = Vector3(0.f, 0.6f, 0.f);
        cam->seeThroughRadius = c.radius;
        Step();
        const Texture2D shot = Read(rt);
        const int shown = CountNear(shot, red);
        if (c.animalShows) {
            EXPECT_GE(shown, alone * 9 / 10);
            // Outside the spot the tree still stands.
            EXPECT_GT(CountNear(shot, green), 300);
        } else {
            EXPECT_LT(shown, alone / 10);
        }
        // Takes the prop out of the scene, or it would still cover the animal in the next case.
        prop->SetActive(false);
    }

    // A tree behind the animal is left whole round it.
    cam->seeThroughRadius = 0.f;
    Block({0.f, 0.6f, 1.5f}, {3.f, 3.f, 0.3f}, Color(0, 1, 0), true);
    Step();
    const int solid = CountNear(Read(rt), green);
    cam->seeThroughRadius = 1.f;
    Step();
    EXPECT_EQ(CountNear(Read(rt), green), solid);
}

// Animals brushing past the lens would fill the picture: within the camera's near-hide distance
// they are left out, farther ones and other layers are drawn.
TEST_F(GpuTest, AnimalsAtTheLensAreLeftOutOfThePicture) {
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255};
    constexpr int kAnimals = 10;
    auto rt = std::make_shared<RenderTexture>(96, 96, 24);
    Camera* cam = MakeCamera(rt);  // at (0, 0.6, -3), looking along +Z
    // The nearest box faces are about 1 m from the lens, so with the near plane at 0.1 m only the
    // hide distance can remove them.
    cam->nearClipPlane = 0.1f;
    // 1 m in front of the lens, to the left; 5 m away to the right; a rock 1 m away below.
    GameObject* nearAnimal =
        Block({-0.35f, 0.6f, -1.8f}, {0.4f, 0.4f, 0.4f}, Color(1, 0, 0), false, kAnimals);
    Block({1.2f, 0.6f, 2.f}, {0.8f, 0.8f, 0.8f}, Color(0, 1, 0), false, kAnimals);
    // The rock is as close as the near animal but on another layer, so it shows that the mask
    // decides and not distance alone. The three boxes do not overlap in the picture, which lets
    // their counts be compared exactly.
    Block({0.35f, 0.2f, -1.8f}, {0.3f, 0.3f, 0.3f}, Color(1, 1, 1), false, 0);
    Step();
    Texture2D shot = Read(rt);
    ASSERT_GT(CountNear(shot, red), 200);
    ASSERT_GT(CountNear(shot, green), 50);
    const int farAnimal = CountNear(shot, green), rock = CountNear(shot, white);
    ASSERT_GT(rock, 50);

    cam->nearHideMask = 1u << kAnimals;
    cam->nearHideDistance = 1.5f;
    Step();
    const Texture2D hidden = Read(rt);
    EXPECT_EQ(CountNear(hidden, red), 0) << "the animal at the lens";
    EXPECT_EQ(CountNear(hidden, green), farAnimal) << "the one 5 m away";
    EXPECT_EQ(CountNear(hidden, white), rock) << "what is not an animal";

    // Beyond the hide distance it fades in: half way through the fade, about half its pixels.
    nearAnimal->transform()->SetPosition({-0.35f, 0.6f, -3.f + 2.25f + 0.2f});
    // Hiding is turned off to count the whole animal at its new place, since the earlier count was
    // taken from closer up.
    cam->nearHideMask = 0;
    Step();
    const int whole = CountNear(Read(rt), red);
    ASSERT_GT(whole, 50);
    cam->nearHideMask = 1u << kAnimals;
    cam->nearFadeDistance = 1.5f;
    Step();
    const int faded = CountNear(Read(rt), red);
    // The bounds are loose around one half: of 400 whole pixels, 101 to 299 may remain.
    EXPECT_GT(faded, whole / 4);
    EXPECT_LT(faded, whole * 3 / 4);
}

}  // namespace
