// The bar over a bot: its fill follows the health, and it faces the main camera while seen.
#include <cmath>

#include "BotFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/Renderer.h"
#include "game/creatures/AnimalBot.h"
#include "game/creatures/HealthBar.h"

using namespace engine;
using namespace bottest;
using Mossgrove::Game::AnimalBot;
using Mossgrove::Game::BotPrefabDesc;
using Mossgrove::Game::HealthBar;

namespace {

class HealthBarTest : public BotTest {
protected:
    AnimalBot* Wolf(Vector3 at) {
        BotPrefabDesc d;
        d.name = "Wolf";
        d.health = 10.f;
        return Spawn<AnimalBot>(d, at);
    }
    static float Fill(AnimalBot* bot) {
        return bot->GetComponentInChildren<HealthBar>()->pivotTransform->localScale().x;
    }
};

TEST_F(HealthBarTest, TheFillFollowsHealthAndIsFullAgainWhenThePoolHandsTheBotOut) {
    AnimalBot* wolf = Wolf(Vector3(0.f));
    Step(kDt);
    EXPECT_FLOAT_EQ(Fill(wolf), 1.f);
    wolf->GetHit(player, 5.f);
    EXPECT_FLOAT_EQ(Fill(wolf), 0.5f);
    wolf->GetHit(player, 7.f);  // -2: an empty bar, not a negative one
    EXPECT_FLOAT_EQ(Fill(wolf), 0.f);
    Seconds(21.f);
    AnimalBot* again = Wolf(Vector3(5.f, 0.f, 0.f));
    ASSERT_EQ(again, wolf);
    EXPECT_FLOAT_EQ(Fill(again), 1.f);
}

TEST_F(HealthBarTest, WhileOnScreenItTurnsToTheMainCamera) {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vector3(0.f, 6.f, -10.f));
    cam->transform()->SetRotation(Quat::Euler(25.f, 0.f, 0.f));
    cam->AddComponent<Camera>();
    AnimalBot* wolf = Wolf(Vector3(0.f, 0.f, 0.f));
    HealthBar* bar = wolf->GetComponentInChildren<HealthBar>();
    Seconds(0.5f);
    EXPECT_TRUE(bar->lookOnCamera);
    EXPECT_NEAR(std::fabs(glm::dot(bar->transform()->rotation(), cam->transform()->rotation())), 1.f, 1e-5f);

    // Off screen it is left as it is.
    cam->transform()->SetRotation(Quat::Euler(0.f, 180.f, 0.f));
    Seconds(0.5f);
    EXPECT_FALSE(bar->lookOnCamera);
    const Quaternion left = bar->transform()->rotation();
    cam->transform()->SetRotation(Quat::Euler(0.f, 150.f, 0.f));
    Seconds(0.5f);
    EXPECT_FALSE(bar->lookOnCamera);
    EXPECT_EQ(bar->transform()->rotation(), left);
}

// Windows over the game (pause, game over, settings, the map) pause game time; while one is open
// no bar is drawn, and each comes back, at its bot's health, when the window closes.
TEST_F(HealthBarTest, NoBarIsDrawnWhileAWindowPausesTheGame) {
    AnimalBot* wolf = Wolf(Vector3(0.f));
    AnimalBot* boar = Wolf(Vector3(4.f, 0.f, 0.f));
    Step(kDt);
    auto drawn = [](AnimalBot* bot) {
        int on = 0, all = 0;
        for (Renderer* r :
             bot->GetComponentInChildren<HealthBar>()->GetComponentsInChildren<Renderer>(true)) {
            ++all;
            on += r->enabled();
        }
        EXPECT_GE(all, 2) << "the back and the fill";
        return on == all ? 1 : on == 0 ? 0 : -1;
    };
    EXPECT_EQ(drawn(wolf), 1);
    Time::timeScale = 0.f;
    Step(kDt);
    EXPECT_EQ(drawn(wolf), 0);
    EXPECT_EQ(drawn(boar), 0);
    EXPECT_FALSE(wolf->GetComponentInChildren<HealthBar>()->Shown());
    wolf->GetHit(player, 5.f);  // the fill still follows while hidden
    Seconds(1.f);
    EXPECT_EQ(drawn(wolf), 0);
    Time::timeScale = 1.f;
    Step(kDt);
    EXPECT_EQ(drawn(wolf), 1);
    EXPECT_EQ(drawn(boar), 1);
    EXPECT_FLOAT_EQ(Fill(wolf), 0.5f);
}

// An animal at the lens is left out of the picture, and its bar with it: a huge bar across the
// bottom of the screen would hide as much as the animal did.
TEST_F(HealthBarTest, TheBarOfAnAnimalAtTheLensHidesWithIt) {
    constexpr int kAnimals = 10;
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(Vector3(0.f, 0.5f, 0.f));  // looking along +Z
    auto* cam = go->AddComponent<Camera>();
    cam->nearHideMask = 1u << kAnimals;
    cam->nearHideDistance = 1.5f;
    PlacePlayer(Vector3(40.f, 0.f, 40.f));
    auto animal = [&](Vector3 at) {
        BotPrefabDesc d;
        d.name = "Wolf";
        d.layer = kAnimals;
        AnimalBot* bot = Spawn<AnimalBot>(d, at);
        auto* body = GameObject::Create("Model");
        body->layer = kAnimals;
        body->transform()->SetParent(bot->transform(), false);
        body->transform()->SetLocalPosition(Vector3(0.f, 0.5f, 0.f));
        body->AddComponent<MeshFilter>(ProceduralMeshes::Box(Vector3(0.6f)));
        body->AddComponent<MeshRenderer>();
        return bot->GetComponentInChildren<HealthBar>();
    };
    HealthBar* near = animal(Vector3(0.f, 0.f, 1.f));
    HealthBar* far = animal(Vector3(0.5f, 0.f, 5.f));
    HealthBar* fading = animal(Vector3(-2.f, 0.f, 2.f));  // about 2.4 m off
    cam->nearFadeDistance = 1.5f;
    Seconds(0.5f);
    EXPECT_FALSE(near->Shown());
    EXPECT_FALSE(fading->Shown()) << "a bar goes as soon as its animal starts to fade";
    for (Renderer* r : near->GetComponentsInChildren<Renderer>(true)) EXPECT_FALSE(r->enabled());
    EXPECT_TRUE(far->Shown());

    // Stepping back from the lens brings it back; a camera without the mask hides none.
    near->animal->transform()->SetPosition(Vector3(-0.5f, 0.f, 5.f));
    Seconds(0.25f);
    EXPECT_TRUE(near->Shown());
    near->animal->transform()->SetPosition(Vector3(0.f, 0.f, 1.f));
    cam->nearHideMask = 0;
    Seconds(0.25f);
    EXPECT_TRUE(near->Shown());
}

}  // namespace
