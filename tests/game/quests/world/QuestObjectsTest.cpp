// The quests' objects in the real world: every object the levels name is laid out round every
// giver where the navigation mesh reaches it, a race runs from the giver to its lost window, and a
// content file with a bad object names the file and the field.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Joint.h"
#include "engine/ui/Text.h"
#include "game/data/ContentNode.h"
#include "game/data/GameData.h"
#include "game/flow/GameTimeController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelRace.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGUIController.h"
#include "game/quests/QuestGiver.h"
#include "game/quests/QuestLoseGUIController.h"
#include "game/quests/arrow/IArrowTarget.h"
#include "game/quests/companions/QuestCart.h"
#include "game/quests/items/QuestCanvasInstantiate.h"
#include "game/quests/items/QuestOnTriggerActivateObject.h"
#include "game/quests/items/QuestPointReached.h"
#include "game/quests/race/RaceContestant.h"
#include "game/quests/race/RaceQuest.h"
#include "game/quests/race/RestoreEnergy.h"
#include "game/quests/world/QuestObjectPlan.h"
#include "game/quests/world/QuestObjectPrefabs.h"
#include "game/quests/world/QuestSite.h"
#include "game/scenes/SceneFixture.h"

namespace {

using namespace Mossgrove;
using engine::GameObject;
using engine::Vector3;
using Quests::QuestObjectPlan;

// Lays out quest objects and runs quests in the full game scene, then checks that bad content is
// refused. The scene tests go through the quest controller: they choose a giver in
// currentQuestGiver first, then create a template or start a level, and read the outcome from
// positions, windows and the time scale. The plan tests at the end need no scene. They parse JSON
// text or build level data in memory and expect a ContentError that names the file and the field.
class QuestObjectsTest : public InGameFixture {
protected:
    Data::Levels::QuestController* Controller() const { return game->questController.get(); }
    // Where a quest's object asks the player to go: every target, trigger and pickup in it.
    static std::vector<Vector3> Spots(GameObject* root) {
        // An object that matches more than one of these kinds is listed once for each. That does
        // no harm to the reach checks, but it does raise the count of checked spots.
        std::vector<Vector3> spots;
        for (auto* t : root->GetComponentsInChildren<Quests::IArrowTarget>())
            spots.push_back(t->GetTransform()->position());
        for (auto* p : root->GetComponentsInChildren<Quests::QuestPointReached>())
            spots.push_back(p->transform()->position());
        for (auto* e : root->GetComponentsInChildren<Quests::RestoreEnergy>())
            spots.push_back(e->transform()->position());
        return spots;
    }
};

TEST_F(QuestObjectsTest, EveryLevelsObjectsAreWalkableFromEveryGiver) {
    Data::Levels::QuestController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    // A callable that may be unset; it is checked here because the loop below calls it for each
    // object.
    ASSERT_TRUE(controller->instantiateTemplate);
    ASSERT_TRUE(engine::NavMesh::hasData());  // else nothing could be refused
    std::size_t checked = 0;
    int levelsWithObjects = 0;
    for (const auto& level : Data::GameData::Instance()->levelData->levels) {
        // Levels without objects have nothing to lay out and must not count towards the minimum at
        // the end.
        if (level->levelTemplates.empty()) continue;
        ++levelsWithObjects;
        for (const auto& g : controller->questGivers) {
            Data::Levels::QuestGiver* giver = g.get();
            ASSERT_NE(giver, nullptr);
            // Has to come before the template is created, as the objects are laid out round the
            // current giver.
            controller->currentQuestGiver.Reset(giver);
            const Vector3 at = Quests::QuestSite::Ground(giver->transform()->position());
            for (const std::string& name : level->levelTemplates) {
                SCOPED_TRACE(name + " at " + giver->gameObject()->name);
                GameObject* root = controller->instantiateTemplate(name);
                ASSERT_NE(root, nullptr);
                EXPECT_TRUE(root->activeSelf());
                const std::vector<Vector3> spots = Spots(root);
                checked += spots.size();
                for (const Vector3& p : spots) {
                    // Both ends are brought to the ground first, so the height at which a target
                    // or trigger hangs does not decide whether it can be reached.
                    EXPECT_TRUE(Quests::QuestSite::Reachable(at, Quests::QuestSite::Ground(p)))
                        << p.x << ", " << p.z;
                    // A straight line from the giver, not the length of the walk.
                    EXPECT_LT(engine::Vec3::Distance(at, p), 260.f);
                }
                engine::Destroy(root);
                // Gives the destroyed object a frame to go, so that layouts do not pile up round
                // the same giver.
                Step();
            }
        }
    }
    // Without these minimums the test would pass with nothing laid out. Spots are counted again
    // for each giver: an object with 5 spots and 4 givers adds 20.
    EXPECT_GE(levelsWithObjects, 8);
    EXPECT_GT(checked, 200u);
}

TEST_F(QuestObjectsTest, ARaceFromItsGiverEndsInTheLostWindowWhenTheContestantsGetThereFirst) {
    Data::Levels::QuestController* controller = Controller();
    Data::Levels::Level* race = nullptr;
    // Keeps the first race level. The pointer is borrowed from the game data, which goes on owning
    // the level.
    for (const auto& level : Data::GameData::Instance()->levelData->levels)
        if (level->type == "LevelRace" && !race) race = level.get();
    ASSERT_NE(race, nullptr);
    Data::Levels::QuestGiver* giver = controller->questGivers.front().get();
    player->transform()->SetPosition(giver->transform()->position() + Vector3(2.f, 0.5f, 0.f));
    controller->currentQuestGiver.Reset(giver);
    controller->StartQuest(*race);
    // Short enough to stay inside the 3 s countdown, so the player and the contestants are still
    // on the start line when their places are compared.
    Seconds(0.5f);
    auto* quest = engine::FindObjectOfType<Quests::RaceQuest>();
    ASSERT_NE(quest, nullptr);
    EXPECT_LT(engine::Vec3::Distance(player->transform()->position(), quest->playerStartPos->position()),
              0.5f);
    ASSERT_FALSE(quest->contestants.empty());
    for (const auto& c : quest->contestants)  // lined up beside the player
        EXPECT_LT(engine::Vec3::Distance(c->transform()->position(), player->transform()->position()), 8.f);

    // The player stands still: the contestants win.
    for (int i = 0; i < 180 && engine::Time::timeScale > 0.f; ++i) Seconds(1.f);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    Data::Levels::QuestLoseGUIController* lost = controller->questGUI->loseGUIController.get();
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->loseGUIwindow->activeSelf());
    EXPECT_EQ(lost->loseText->text, race->GetLoseMessage());
    // Two empty texts would also be equal, so the message itself must not be empty.
    EXPECT_FALSE(race->GetLoseMessage().empty());
    EXPECT_EQ(controller->currentQuest, nullptr);
    // The quest is already cleared while the window is up; one more frame lets its object go
    // before the search.
    Step();
    EXPECT_EQ(engine::FindObjectOfType<Quests::RaceQuest>(), nullptr);  // the race went with the quest
}

TEST_F(QuestObjectsTest, TheCartComesAlongWhenThePlayerWalksOffFromTheGiver) {
    Data::Levels::QuestController* controller = Controller();
    Data::Levels::Level* carting = nullptr;
    // Chosen by its description key rather than its type. There is no stop at the first match, so
    // if several levels shared the key, the last one would be used.
    for (const auto& level : Data::GameData::Instance()->levelData->levels)
        if (level->description == "quest.cart.logs") carting = level.get();
    ASSERT_NE(carting, nullptr);
    Data::Levels::QuestGiver* giver = controller->questGivers.front().get();
    player->transform()->SetPosition(giver->transform()->position() + Vector3(3.f, 0.5f, 0.f));
    // Harnessed while a window holds the game (the proposal's accept, a tip card over it).
    auto* time = engine::FindObjectOfType<Game::GameTimeController>();
    ASSERT_NE(time, nullptr);
    // Paused before the quest starts, so that the cart is created and harnessed while game time
    // stands still.
    time->Pause();
    controller->currentQuestGiver.Reset(giver);
    controller->StartQuest(*carting);
    auto* cart = engine::FindObjectOfType<Quests::QuestCart>();
    ASSERT_NE(cart, nullptr);
    // Twenty frames of 0.1 s, two seconds in all, pass with the game held, so the cart has to come
    // through a long pause before it is pulled.
    StepFrames(20, 0.1f);
    time->Resume();
    engine::Input::SetVirtualAxis("Vertical", 1.f);
    // Checked every half second for four seconds, not just at the end, so a cart that falls behind
    // and catches up again fails too.
    for (int i = 0; i < 8; ++i) {
        Seconds(0.5f);
        EXPECT_LT(engine::Vec3::Distance(cart->transform()->position(), player->transform()->position()), 4.f)
            << "after " << 0.5f * (i + 1) << " s";
    }
    // The axis was set through a static call and does not belong to this fixture, so it is let go
    // before the test ends.
    engine::Input::SetVirtualAxis("Vertical", 0.f);
}

TEST(QuestObjectPlanTest, ABadObjectNamesTheFileAndTheField) {
    // Indexes in the expected field count from zero. Of two objects with the same name the second
    // is blamed, hence objects[1].name. A spot that is too far out or lacks a number is named
    // itself, as spots[0], while a runner with a single spot gets the whole list named, since no
    // one entry is wrong.
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"objects": [{"name": "a", "kind": "race"}]})", "objects[0].spots"},
        {R"({"objects": [{"name": "a", "kind": "rocket"}]})", "objects[0].kind"},
        {R"({"objects": [{"name": "a", "kind": "collect", "spots": [[1, 2]]}]})", "objects[0].item"},
        {R"({"objects": [{"name": "a", "kind": "trail", "spots": [[1, 2]]}]})", "objects[0].goal"},
        {R"({"objects": [{"name": "a", "kind": "night"}, {"name": "a", "kind": "night"}]})",
         "objects[1].name"},
        {R"({"objects": [{"name": "a", "kind": "race", "spots": [[1, 900]]}]})", "objects[0].spots[0]"},
        {R"({"objects": [{"name": "a", "kind": "race", "spots": [[1]]}]})", "objects[0].spots[0]"},
        {R"({"objects": [{"name": "a", "kind": "race", "spots": [[1, 2]], "speed": 99}]})",
         "objects[0].speed"},
        {R"({"objects": [{"name": "a", "kind": "runner", "animals": ["Hare"], "spots": [[1, 2]]}]})",
         "objects[0].spots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Caught by hand because the exception's contents are compared. Reaching ADD_FAILURE means
        // that the bad content was accepted.
        try {
            QuestObjectPlan::FromContent(Data::ContentNode::Parse("quests.json", c.json));
            ADD_FAILURE() << "accepted";
        } catch (const Data::ContentError& e) {
            // The file only has to appear somewhere in the message, while the field has to match
            // exactly.
            EXPECT_NE(std::string(e.what()).find("quests.json"), std::string::npos) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
    // Having no objects at all is allowed: an empty document gives an empty plan.
    EXPECT_TRUE(QuestObjectPlan::FromContent(Data::ContentNode::Parse("quests.json", "{}")).empty());
}

TEST(QuestObjectPlanTest, ALevelNamingAnUnknownObjectIsRefused) {
    Data::Levels::LevelData levels;
    auto level = std::make_shared<Data::Levels::LevelRace>();
    // The second argument of Check is empty below, so there is no object that this name could
    // match.
    level->levelTemplates = {"race.nowhere"};
    levels.levels.push_back(level);
    try {
        Quests::QuestObjectPrefabs::Check(levels, {});
        ADD_FAILURE() << "accepted";
    } catch (const Data::ContentError& e) {
        // The levels were built in memory and never read from a file, so the file name in the
        // error has to come from the check itself.
        EXPECT_EQ(e.file(), "levels.json");
        // The field is the whole list of the first level, without the index of the unknown name.
        EXPECT_EQ(e.field(), "levels[0].levelTemplates");
    }
}

}  // namespace
