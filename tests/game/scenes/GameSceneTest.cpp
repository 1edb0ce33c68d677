// The game scene as a player meets it: the animal under the follow camera with everything the
// rest of the game expects of it, moving with the keys relative to the camera, bots and food
// placed around it, kills that pay, the pause window on its button and on Escape.
#include "SceneFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ObjectPool.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/ThirdPersonCamera.h"
#include "game/ad/InterstitialsSetting.h"
#include "game/creatures/AnimalBotCore.h"
#include "game/creatures/Eatable.h"
#include "game/creatures/EatableBot.h"
#include "game/creatures/FoodController.h"
#include "game/creatures/HealthBar.h"
#include "game/data/GameData.h"
#include "game/flow/GameState.h"
#include "game/flow/PauseState.h"
#include "game/flow/popup/PopupController.h"
#include "game/hud/DamageFlash.h"
#include "game/hud/HUDController.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttackTrigger.h"
#include "game/player/PlayerFixAnimalFall.h"
#include "game/quests/arrow/DefaultArrowTarget.h"
#include "game/quests/arrow/QuestArrow.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/WorldBuilder.h"
#include "game/skills/LevelUpMenu.h"
#include "game/skills/SkillData.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeData.h"

using namespace engine;
using namespace Mossgrove;
using Mossgrove::Scenes::GameScenes;

namespace {

// Drives the running game scene with simulated input and direct calls, then reads the outcome off
// the live components. InGameFixture opens the scene, runs five frames and sets game and player;
// if either is missing its assertion fails and the test body is not run. Keys, mouse and virtual
// axes are fed first and then need stepped frames to act, while several calls, such as a hit or an
// experience gain, raise events that lambdas here collect. Waits are counted in frames at 60 to
// the second, so Seconds(2.f) is 120 steps whatever the speed of the machine.
class GameSceneTest : public InGameFixture {};

TEST_F(GameSceneTest, PlayerAnimalHasItsBonesShapesAndParts) {
    GameObject* go = player->gameObject();
    EXPECT_EQ(go->tag, "Player");
    Transform* t = go->transform();
    // The path spells out the bones from CG down to the tongue, so renaming one or putting another
    // between two of them makes the lookup return null.
    EXPECT_NE(t->Find("CG/Pelvis/Spine/Spine1/Spine2/Neck/Head/Jaw/Tongue"), nullptr);
    auto* body = go->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    // The count belongs to the body mesh as it is loaded; a mesh with more or fewer shapes needs
    // this number changed with it.
    EXPECT_EQ(body->sharedMesh()->blendShapeCount(), 14);
    EXPECT_NE(go->GetComponent<AnimalController>(), nullptr);
    EXPECT_NE(go->GetComponent<Game::PlayerFixAnimalFall>(), nullptr);
    auto* upgrades = go->GetComponent<Menu::Upgrades::PlayerUpgrades>();
    // Asserted rather than expected, because startLife is read through this pointer just below.
    ASSERT_NE(upgrades, nullptr);
    // The statistics were computed from the (fresh) upgrades and skills on the first frame.
    EXPECT_FLOAT_EQ(player->MaxHealth(), upgrades->startLife);
    EXPECT_FLOAT_EQ(player->Health(), player->MaxHealth());
    Game::PlayerAttackTrigger* triggers[] = {
        game->playerAttackTrigger1.get(), game->playerAttackTrigger2.get(), game->playerAttackTrigger3.get(),
        game->playerAttackTrigger4.get()};
    // Trigger indexes count from 1 while the array counts from 0: slot 0 must hold index 1 and
    // slot 3 index 4. Swapping two triggers in the game state would fail here even though both
    // exist.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(triggers[i], nullptr);
        EXPECT_EQ(triggers[i]->index, i + 1);
        // A trigger finds its owner by walking up the hierarchy, so it has to hang somewhere below
        // the player's object.
        EXPECT_EQ(triggers[i]->GetComponentInParent<Game::Player>(), player);
    }
    EXPECT_NE(game->hud.get(), nullptr);
    EXPECT_NE(game->foodController.get(), nullptr);
    EXPECT_NE(game->skillController.get(), nullptr);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* follow = cam->GetComponent<ThirdPersonCamera>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.get(), t);
    // A loose bound: it proves that the camera has come to the animal after the first frames, not
    // the exact follow distance.
    EXPECT_LT(Vec3::Distance(cam->transform()->position(), t->position()), 20.f);
}

TEST_F(GameSceneTest, ForwardWalksAwayFromTheCameraAndSprintCostsEnergy) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Vector3 away = cam->transform()->forward();
    // The camera's forward can tilt up or down. Dropping y and normalising leaves a unit vector
    // along the ground, so the dot product below is the distance covered in that direction.
    away.y = 0.f;
    away = glm::normalize(away);
    const Vector3 start = player->transform()->position();
    const float energy = player->Energy();
    Input::SetVirtualAxis("Vertical", 1.f);
    Input::SetVirtualButton("Sprint", true);
    // The axis and the button are set once and hold through these 120 frames, which is why both
    // are put back by hand afterwards.
    Seconds(2.f);
    Input::SetVirtualAxis("Vertical", 0.f);
    Input::SetVirtualButton("Sprint", false);
    Step();
    const Vector3 moved = player->transform()->position() - start;
    // Walking 8 units straight away gives 8, walking 8 sideways gives 0 and walking towards the
    // camera gives a negative number, so the wrong heading fails as surely as standing still.
    EXPECT_GT(glm::dot(moved, away), 5.f);
    EXPECT_LT(player->Energy(), energy - 1.f);
}

TEST_F(GameSceneTest, SpaceJumpsAndTheLeftMouseButtonBitesUnlessOverTheInterface) {
    auto* animal = player->GetComponent<AnimalController>();
    int jumps = 0, bites = 0;
    // The counters hang on the controller's own events, so they count jumps and attacks that
    // really began and not key presses.
    animal->Jumped.Add([&] { ++jumps; });
    animal->AttackStarted.Add([&](int) { ++bites; });
    Tap(KeyCode::Space);
    StepFrames(3);
    EXPECT_EQ(jumps, 1);
    Seconds(1.5f);  // landed
    // Puts the pointer on a spot without a button before the press, since a press over the
    // interface must not bite.
    Input::FeedMouseMotion(640.f, 360.f, 0.f, 0.f);
    Input::FeedMouseButton(0, true);
    // The button stays down for four frames, yet one press must start one attack; a bite started
    // on each held frame would make the count 4.
    StepFrames(4);
    Input::FeedMouseButton(0, false);
    Seconds(1.f);
    EXPECT_EQ(bites, 1);
    // Pressing a button on screen is not a bite.
    auto* pause = FindObjectOfType<Game::PauseState>();
    // The point is worked out from the button itself, so moving it in the layout does not break
    // the test.
    const Vector2 over = Scenes::UiKit::ScreenCenter(pause->openPauseMenuButton->gameObject());
    Input::FeedMouseMotion(over.x, over.y, 0.f, 0.f);
    // The event system is told the position before the press, so the pointer already counts as
    // over the button when the mouse button goes down.
    EventSystem::PointerMove(over);
    Input::FeedMouseButton(0, true);
    StepFrames(4);
    Input::FeedMouseButton(0, false);
    Step();
    // Still the one bite from the first press; the counter is not reset between the two halves.
    EXPECT_EQ(bites, 1);
}

TEST_F(GameSceneTest, SpawnersPlaceBotsAndFoodOnDryGroundAroundThePlayer) {
    // Half a minute of game, 1800 frames, gives the spawners time to fill the surroundings.
    Seconds(30.f);
    auto content = Scenes::WorldContent::Shared();
    const Vector3 at = player->transform()->position();
    int bots = 0, food = 0;
    for (auto* bot : FindObjectsOfType<Game::AnimalBotCore>()) {
        ++bots;
        // The object's name is the key into the species list, so a spawned bot has to keep the
        // bare species name without a suffix.
        EXPECT_NE(content->FindSpecies(bot->gameObject()->name), nullptr) << bot->gameObject()->name;
        EXPECT_LT(Vec3::Distance(bot->transform()->position(), at), 130.f);
        NavMeshHit hit;
        // A bot may stand up to 3 units from the nearest point of the navigation mesh and still
        // pass.
        EXPECT_TRUE(NavMesh::SamplePosition(bot->transform()->position(), hit, 3.f))
            << bot->gameObject()->name;
        EXPECT_NE(bot->GetComponentInChildren<Game::EatableBot>(), nullptr);
        EXPECT_NE(bot->GetComponentInChildren<Game::HealthBar>(), nullptr);
        EXPECT_NE(bot->GetComponentInChildren<SkinnedMeshRenderer>(), nullptr);
    }
    for (auto* item : FindObjectsOfType<Game::Eatable>()) {
        ++food;
        EXPECT_GT(item->transform()->position().y, content->world.waterLevel);
    }
    // The loops above check nothing when no bot or food is found, so these minimums keep the test
    // from passing on an empty world.
    EXPECT_GE(bots, 5);
    EXPECT_GE(food, 3);
}

TEST_F(GameSceneTest, KillingABotPaysExperienceAndScoreAndShowsThePopups) {
    Seconds(12.f);
    auto bots = FindObjectsOfType<Game::AnimalBotCore>();
    ASSERT_FALSE(bots.empty());
    Game::AnimalBotCore* bot = bots.front();
    std::vector<std::string> kills;
    game->BotKill.Add([&](std::string name) { kills.push_back(name); });
    auto record = Data::GameData::Instance()->skillData->GetPlayerStats();
    const int xpBefore = record->CurrentXp();
    const int scoreBefore = game->Scores();
    // One more than the full health kills whatever health the bot has left: with a maximum of 40
    // the hit is 41.
    bot->GetHit(player, bot->MaxHealth() + 1.f);
    Step();
    ASSERT_EQ(kills.size(), 1u);
    // The bot is still read here and on the next line, so a kill must leave its object alive
    // through the frame that follows.
    EXPECT_EQ(kills[0], bot->gameObject()->name);
    // Experience is checked to the point against the bot's own value, while the score has only to
    // rise.
    EXPECT_EQ(record->CurrentXp(), xpBefore + bot->xp);
    EXPECT_GT(game->Scores(), scoreBefore);
    auto* popups = FindObjectOfType<Game::PopupController>();
    ASSERT_NE(popups, nullptr);
    std::vector<std::string> shown;
    for (auto& p : popups->popups)
        if (p) shown.push_back(p->name);
    // The names are compared whole, so "PopupXp" does not stand in for "Popup" and both must have
    // been shown.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Popup"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "PopupXp"), shown.end());
}

TEST_F(GameSceneTest, InTheLakeThePlayerSwimsAtTheSurface) {
    auto content = Scenes::WorldContent::Shared();
    auto map = Scenes::WorldBuilder::Map(content->world);
    const Vector3 lake = map->lakeCenter();
    auto* animal = player->GetComponent<AnimalController>();
    // Half a unit above the surface at the lake's centre, so the animal drops into the water and
    // has two seconds to settle.
    player->transform()->SetPosition({lake.x, content->world.waterLevel + 0.5f, lake.z});
    Seconds(2.f);
    EXPECT_TRUE(animal->swimming());
    const float feet = player->transform()->position().y;
    EXPECT_LT(feet, content->world.waterLevel);
    // With the line above this makes a band below the surface: with water at 10 the feet must be
    // between 8.5 and 10.
    EXPECT_GT(feet, content->world.waterLevel - 1.5f);
    EXPECT_GT(feet, map->HeightAt(lake.x, lake.z) + 0.5f);  // afloat, not on the bed
}

TEST_F(GameSceneTest, FoodInReachShowsTheButtonsAndEKeyEatsIt) {
    Seconds(1.f);
    auto* food = game->foodController.get();
    ASSERT_NE(food, nullptr);
    EXPECT_FALSE(food->eatFoodBtn->gameObject()->activeSelf());
    // The berries come from the pool by name and lie right at the player's position, which puts
    // them in reach without walking.
    GameObject* item =
        ObjectPool::Instance().Acquire("Berries", player->transform()->position(), Quat::identity());
    ASSERT_NE(item, nullptr);
    // The food is noticed while frames run, not inside Acquire, so the list is read after a few
    // steps.
    StepFrames(5);
    // Exactly one, so the key press below can eat nothing but these berries.
    ASSERT_EQ(food->eatables.size(), 1u);
    EXPECT_TRUE(food->eatFoodBtn->gameObject()->activeSelf());
    EXPECT_TRUE(food->pickUpFoodBtn->gameObject()->activeSelf());
    auto record = Data::GameData::Instance()->skillData->GetPlayerStats();
    const int xp = record->CurrentXp();
    Tap(KeyCode::E);
    // The 2 is what this food pays; it has to follow the berries' own value if that changes.
    EXPECT_EQ(record->CurrentXp(), xp + 2);
    EXPECT_TRUE(food->eatables.empty());
    EXPECT_FALSE(food->eatFoodBtn->gameObject()->activeSelf());
}

// The shop opens from the HUD and from the pause window; Esc closes it first, and closing it over
// the pause window leaves the game paused.
TEST_F(GameSceneTest, TheShopOpensFromTheHudAndThePauseWindow) {
    auto* shop = FindObjectOfType<Menu::Upgrades::UpgradeController>();
    auto* pause = FindObjectOfType<Game::PauseState>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(pause, nullptr);
    Click(shop->openButton.get());
    Step();
    EXPECT_TRUE(shop->IsOpen());
    // The shop stops time on its own here, as the pause window was not open before it.
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_EQ(shop->upgradesElementList.size(), Data::GameData::Instance()->upgradeData->elements.size());
    Tap(KeyCode::Escape);
    EXPECT_FALSE(shop->IsOpen());
    // One Escape must do one thing: it closes the shop and must not open the pause window as well.
    EXPECT_FALSE(pause->gamePauseScreen->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.f);

    // With the shop closed the same key now reaches the pause window, which sets up the second
    // half.
    Tap(KeyCode::Escape);
    ASSERT_TRUE(pause->gamePauseScreen->activeSelf());
    Click(shop->openButton2.get());
    Step();
    EXPECT_TRUE(shop->IsOpen());
    Tap(KeyCode::Escape);
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_TRUE(pause->gamePauseScreen->activeSelf());
    // Closing the shop must not simply set the time scale to 1, because the pause window below
    // still holds the game.
    EXPECT_EQ(Time::timeScale, 0.f);
}

TEST_F(GameSceneTest, TheQuestArrowWaitsOffAndThenRidesOverTheAnimalTowardATarget) {
    auto* arrow = FindObjectOfType<Quests::QuestArrow>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->arrowTransform);
    EXPECT_FALSE(arrow->arrowTransform->gameObject()->activeSelf());

    auto* target = GameObject::Create("Target")->AddComponent<Quests::DefaultArrowTarget>();
    const Vector3 animal = player->transform()->position();
    // Level with the animal and 30 units along +x, so the expected direction is known without
    // working out an angle.
    target->transform()->SetPosition(animal + Vector3(30.f, 0.f, 0.f));
    arrow->Enable({target->gameObject()});
    Step();
    ASSERT_TRUE(arrow->arrowTransform->gameObject()->activeSelf());
    // Measured from where the player is after the step, so a small move in that frame does not
    // spoil the offsets.
    const Vector3 over = arrow->arrowTransform->position() - player->transform()->position();
    EXPECT_NEAR(over.x, 0.f, 1e-3f);
    EXPECT_NEAR(over.z, 0.f, 1e-3f);
    EXPECT_GT(over.y, 1.5f);
    // The arrow may dip towards the target: from 3 units above the animal the direction is (30,
    // -3, 0), whose unit x is about 0.995.
    EXPECT_GT(arrow->arrowTransform->forward().x, 0.9f);
}

TEST_F(GameSceneTest, PauseButtonAndEscapeStopAndResumeTheGame) {
    auto* pause = FindObjectOfType<Game::PauseState>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->gamePauseScreen->activeSelf());
    Click(pause->openPauseMenuButton.get());
    Step();
    EXPECT_TRUE(pause->gamePauseScreen->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_FALSE(player->GetComponent<AnimalController>()->enabled());  // frozen in place
    Tap(KeyCode::Escape);
    EXPECT_FALSE(pause->gamePauseScreen->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(player->GetComponent<AnimalController>()->enabled());
    Tap(KeyCode::Escape);
    EXPECT_TRUE(pause->gamePauseScreen->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.f);
    // Leaving for the menu goes through the loading screen without resuming; the menu resumes.
    Click(pause->menuButton.get());
    // Stops as soon as the scene changes and gives up after 30 steps, so a load that hangs ends in
    // a failed check and not in an endless loop.
    for (int i = 0; i < 30 && ActiveScene() == GameScenes::GAME; ++i) Step();
    EXPECT_EQ(ActiveScene(), GameScenes::MENU);
    Step();
    EXPECT_EQ(Time::timeScale, 1.f);
}

// The game's own HUD carries the fight feedback: a hurt player lights the edge glow, a level rise
// opens the level-up window with its sound, and the bots' bars go while the pause window is up.
TEST_F(GameSceneTest, TheHudGlowsWhenHurtAnnouncesALevelAndBarsHideUnderThePauseWindow) {
    std::vector<std::string> sounds;
    engine_.GetSubsystem<AudioSystem>().soundPlayed.Add(
        [&](const std::string& n, float, float) { sounds.push_back(n); });
    // The level rise's interstitial would come over the window 3 s on; this test is about the window.
    Ad::InterstitialsSetting::SetEnabled(false);
    auto* flash = FindObjectOfType<Game::DamageFlash>();
    auto* levelUp = FindObjectOfType<Skills::LevelUpMenu>();
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(levelUp, nullptr);
    // The glow is read with no step in between, so the change of health must reach the flash
    // inside this call.
    player->SetHealth(player->Health() - 1.f);
    EXPECT_GT(flash->Alpha(), 0.f);
    auto record = Data::GameData::Instance()->skillData->GetPlayerStats();
    // Adds just what is missing for the level: with 100 needed and 30 earned it adds 70. The
    // window must open within the call, as no frame runs before the checks.
    record->AddXp(record->NeedXpForLevelUp() - record->CurrentXp());
    EXPECT_TRUE(levelUp->IsOpen());
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Skills::LevelUpMenu::LEVEL_UP_SND), sounds.end());
    Seconds(4.2f);  // its close button has grown in
    Click(levelUp->close.get());
    EXPECT_FALSE(levelUp->IsOpen());
    EXPECT_EQ(Time::timeScale, 1.f);

    // Time runs again once the window is closed, and these 12 seconds let bots with their bars
    // appear.
    Seconds(12.f);
    auto bars = FindObjectsOfType<Game::HealthBar>();
    ASSERT_FALSE(bars.empty());
    // Counts the enabled renderers under the bars found above, inactive children included, so that
    // a bar counts as hidden by its renderers being switched off.
    auto drawn = [&] {
        int on = 0;
        for (auto* bar : bars)
            for (Renderer* r : bar->GetComponentsInChildren<Renderer>(true)) on += r->enabled();
        return on;
    };
    EXPECT_GT(drawn(), 0);
    // Bars of far animals look in their animals' turns: all of them within four frames.
    Tap(KeyCode::Escape);
    StepFrames(4);
    EXPECT_EQ(drawn(), 0);
    Tap(KeyCode::Escape);
    StepFrames(4);
    EXPECT_GT(drawn(), 0);
}

}  // namespace
