#include <gtest/gtest.h>

#include <cmath>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/popup/Popup.h"
#include "game/flow/popup/PopupController.h"
#include "game/flow/popup/PopupTemplates.h"
#include "game/flow/popup/PopupXp.h"
#include "game/flow/popup/StarIcon.h"

using namespace engine;
using Mossgrove::Game::Popup;
using Mossgrove::Game::PopupController;
using Mossgrove::Game::PopupXp;

namespace {

class PopupTest : public enginetest::EngineTest {
protected:
    static constexpr float kDt = 0.125f;

    PopupTest() {
        Mossgrove::Game::PopupTemplateDesc desc;
        desc.speed = 2.f;
        desc.xpColor = Color(0.2f, 0.4f, 1.f, 1.f);
        Mossgrove::Game::RegisterPopupTemplates(desc);
        auto* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition(Vector3(0.f, 10.f, -10.f));
        cam->transform()->SetRotation(Quat::Euler(30.f, 20.f, 0.f));
        camera = cam->AddComponent<Camera>();
        controller = GameObject::Create("Popups")->AddComponent<PopupController>();
        controller->gameCamera = camera;
        Step(kDt);
    }
    ~PopupTest() override { Time::timeScale = 1.f; }
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(s / kDt + 0.5f), kDt); }
    GameObject* Shown(std::size_t i = 0) { return controller->popups.at(i).get(); }
    Text* TextOf(GameObject* go) { return go->GetComponentInChildren<Text>(true); }

    Camera* camera = nullptr;
    PopupController* controller = nullptr;
};

TEST_F(PopupTest, APopupRisesFadesFacesTheCameraAndGoesBackAfterItsTime) {
    const Vector3 at(1.f, 2.f, 3.f);
    controller->Show(at, "-12", Color::red(), 2.f, 0.f);
    ASSERT_EQ(controller->popups.size(), 1u);
    GameObject* go = Shown();
    EXPECT_EQ(go->name, "Popup");
    Text* text = TextOf(go);
    EXPECT_EQ(text->text, "-12");

    float lastAlpha = 1.f, lastY = go->transform()->position().y;
    for (int frame = 0; frame < 14; ++frame) {  // 1.75 s
        Step(kDt);
        ASSERT_TRUE(go->activeSelf());
        EXPECT_LT(text->color.a, lastAlpha);
        EXPECT_GT(go->transform()->position().y, lastY);
        lastAlpha = text->color.a;
        lastY = go->transform()->position().y;
        EXPECT_FLOAT_EQ(text->color.r, 1.f);  // only the alpha fades
        EXPECT_FLOAT_EQ(text->color.g, 0.f);
    }
    // Linear: elapsed / time, with the frame in which Show ran counted as the first step.
    EXPECT_NEAR(text->color.a, 1.f - 15 * kDt / 2.f, 1e-4f);
    const Quaternion facing = go->transform()->rotation();
    const Quaternion camRot = camera->transform()->rotation();
    EXPECT_NEAR(std::fabs(glm::dot(facing, camRot)), 1.f, 1e-5f);
    // Along its own up axis (the camera's), at speed 2.
    const Vector3 moved = go->transform()->position() - at;
    EXPECT_NEAR(glm::length(moved - go->transform()->up() * (2.f * 15 * kDt)), 0.f, 1e-3f);

    Seconds(0.25f);
    EXPECT_FALSE(go->activeSelf());  // back in the pool after 2 s
    EXPECT_TRUE(controller->popups.empty());
    EXPECT_EQ(ObjectPool::Instance().FreeCount("Popup"), 1);
}

TEST_F(PopupTest, AFrozenPopupHoldsStillInItsColourThenMovesAlreadyFaded) {
    const Color cyan(0.f, 1.f, 1.f, 1.f);
    controller->Show(Vector3(0.f), "energy", cyan, 2.f, 0.75f);
    GameObject* go = Shown();
    Text* text = TextOf(go);
    Seconds(0.5f);
    EXPECT_EQ(text->color, cyan);
    EXPECT_EQ(go->transform()->position(), Vector3(0.f));
    Seconds(0.25f);  // the first step past the freeze: elapsed 0.875 of 2
    EXPECT_NEAR(text->color.a, 1.f - 0.875f / 2.f, 1e-4f);
    EXPECT_GT(go->transform()->position().y, 0.f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(text->color.a, 0.f);
    EXPECT_TRUE(go->activeSelf());  // transparent, but only released at time + freeze
    Seconds(0.5f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PopupTest, AReusedPopupStartsAfresh) {
    controller->Show(Vector3(0.f), "a", Color::red(), 0.5f, 0.f);
    GameObject* first = Shown();
    Seconds(1.f);
    ASSERT_FALSE(first->activeSelf());
    controller->Show(Vector3(5.f, 0.f, 0.f), "b", Color::green(), 2.f, 0.f);
    ASSERT_EQ(controller->popups.size(), 1u);
    EXPECT_EQ(Shown(), first);  // the same pooled object
    Text* text = TextOf(first);
    EXPECT_EQ(text->text, "b");
    EXPECT_FLOAT_EQ(text->color.g, 1.f);
    EXPECT_GT(text->color.a, 0.9f);
    EXPECT_NEAR(first->transform()->position().x, 5.f, 2.f * kDt);  // moved by Show's first step only
}

TEST_F(PopupTest, SeveralPopupsLiveSideBySide) {
    controller->Show(Vector3(0.f), "1", Color::white(), 1.f, 0.f);
    controller->ShowXp(Vector3(0.f), "+40", 2.f, 0.f);
    controller->Show(Vector3(0.f), "2", Color::white(), 1.f, 0.f);
    EXPECT_EQ(controller->popups.size(), 3u);
    Seconds(1.25f);
    ASSERT_EQ(controller->popups.size(), 1u);
    EXPECT_EQ(Shown()->name, "PopupXp");
}

// Hits in quick succession on the same spot stack upward along the camera's up instead of
// printing over each other; a popup elsewhere, or one that has risen clear, leaves the slot free.
TEST_F(PopupTest, PopupsShownWhereOthersStillAreStackUpToTheFirstFreeSlot) {
    const Vector3 at(1.f, 2.f, 3.f);
    const Vector3 up = camera->transform()->up();
    const float s = controller->stackSpacing;
    auto heightOf = [&](std::size_t i) { return glm::dot(Shown(i)->transform()->position() - at, up); };
    controller->Show(at, "1", Color::white(), 2.f, 0.f);
    controller->Show(at, "2", Color::white(), 2.f, 0.f);
    controller->ShowXp(at + Vector3(0.1f, 0.f, 0.f), "+5", 2.f, 0.f);
    controller->Show(at + Vector3(5.f, 0.f, 0.f), "far", Color::white(), 2.f, 0.f);
    const float rise = 2.f * kDt;  // Show takes the fade's first step at once
    EXPECT_NEAR(heightOf(0), rise, 1e-4f);
    // A slot apart (plus the first step the new one takes in Show), in the order shown.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_GE(heightOf(i + 1) - heightOf(i), s - 0.1f) << i;
        EXPECT_LE(heightOf(i + 1) - heightOf(i), s + rise + 0.1f) << i;
    }
    EXPECT_NEAR(glm::length(Shown(3)->transform()->position() - at - Vector3(5.f, 0.f, 0.f)), rise, 1e-4f);
    // Stacked along the camera's up: the on-screen column stays straight.
    const Vector3 side = Shown(1)->transform()->position() - at - up * heightOf(1);
    EXPECT_LT(glm::length(side), 1e-4f);

    // All rise together; once the lowest has risen a slot's height, the next one goes under it.
    Seconds(s / 2.f + kDt);  // speed 2
    ASSERT_GT(heightOf(0), s);
    controller->Show(at, "3", Color::white(), 2.f, 0.f);
    EXPECT_NEAR(heightOf(4), rise, 1e-4f);
    EXPECT_GE(heightOf(0) - heightOf(4), s - 1e-3f);
}

TEST_F(PopupTest, AnExperiencePopupIsColouredByTheFadeWithItsIcon) {
    controller->ShowXp(Vector3(0.f), "+40", 2.f, 0.f);
    GameObject* go = Shown();
    auto* xp = go->GetComponent<PopupXp>();
    ASSERT_NE(xp, nullptr);
    Text* text = xp->textMesh.get();
    EXPECT_EQ(text->text, "+40");
    // From the first frame (no freeze): xpColor with the fade's alpha, the icon white.
    EXPECT_FLOAT_EQ(text->color.b, 1.f);
    EXPECT_FLOAT_EQ(text->color.g, 0.4f);
    Seconds(1.f);
    EXPECT_NEAR(text->color.a, 1.f - 9 * kDt / 2.f, 1e-4f);
    EXPECT_EQ(xp->spriteRenderer->color, Color(1.f, 1.f, 1.f, text->color.a));
    Seconds(1.f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PopupTest, AnExperiencePopupWithoutAPictureShowsTheStar) {
    controller->ShowXp(Vector3(0.f), "+40", 2.f, 0.f);
    auto* xp = Shown()->GetComponent<PopupXp>();
    EXPECT_TRUE(xp->spriteRenderer->texture == Mossgrove::Game::StarIcon::Texture());
    EXPECT_TRUE(xp->spriteRenderer->preserveAspect);
}

// The star is drawn in code: a five-pointed outline, filled, with soft edges on a clear ground.
TEST(StarIcon, FivePointsUpFilledAndClearAround) {
    using Mossgrove::Game::StarIcon;
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {
        {0.5f, 0.5f, true},     // the middle
        {0.5f, 0.95f, true},    // near the top tip
        {0.5f, 0.1f, false},    // below the middle, between the two lower tips
        {0.03f, 0.03f, false},  // a corner
        {0.5f, 0.995f, false},  // past the top tip
    };
    for (const Case& c : cases) EXPECT_EQ(StarIcon::Distance(c.x, c.y) < 0.f, c.inside) << c.x << "," << c.y;
    // Every tip alike: the outline turns into itself a fifth of a turn on.
    for (int k = 1; k < 5; ++k) {
        const float a = static_cast<float>(M_PI) * (0.5f + 0.4f * k);
        const float x = 0.5f + 0.4f * std::cos(a), y = 0.5f + 0.4f * std::sin(a);
        EXPECT_NEAR(StarIcon::Distance(x, y), StarIcon::Distance(0.5f, 0.9f), 1e-4f) << k;
    }

    auto t = StarIcon::Texture();
    ASSERT_TRUE(t);
    const int n = StarIcon::SIZE;
    EXPECT_EQ(t->width(), n);
    EXPECT_EQ(t->height(), n);
    EXPECT_FLOAT_EQ(t->GetPixel(n / 2, n / 2).a, 1.f);
    EXPECT_FLOAT_EQ(t->GetPixel(1, 1).a, 0.f);
    EXPECT_FLOAT_EQ(t->GetPixel(n / 2, n / 10).a, 0.f);
    int soft = 0;  // pixels the outline crosses: neither clear nor opaque
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float a = t->GetPixel(x, y).a;
            soft += a > 0.05f && a < 0.95f;
        }
    EXPECT_GT(soft, n) << "smooth edges";
    const Color middle = t->GetPixel(n / 2, n / 2);
    EXPECT_GT(middle.r, 0.9f);
    EXPECT_GT(middle.g, 0.7f);
    EXPECT_LT(middle.b, 0.8f) << "gold";
}

TEST_F(PopupTest, PausedPopupsWait) {
    controller->Show(Vector3(0.f), "x", Color::red(), 1.f, 0.f);
    Time::timeScale = 0.f;
    Seconds(3.f);
    EXPECT_TRUE(Shown()->activeSelf());
    Time::timeScale = 1.f;
    Seconds(1.f);
    EXPECT_TRUE(controller->popups.empty());
}

TEST_F(PopupTest, WithoutTemplatesNothingIsShown) {
    ObjectPool::Instance().Clear();
    controller->Show(Vector3(0.f), "x", Color::red(), 1.f, 0.f);
    controller->ShowXp(Vector3(0.f), "x", 1.f, 0.f);
    EXPECT_TRUE(controller->popups.empty());
}

TEST_F(PopupTest, APopupWithNoTimeGoesBackAtOnce) {
    controller->Show(Vector3(0.f), "x", Color::red(), 0.f, 0.f);
    EXPECT_TRUE(controller->popups.empty());
    EXPECT_EQ(ObjectPool::Instance().FreeCount("Popup"), 1);
}

}  // namespace
