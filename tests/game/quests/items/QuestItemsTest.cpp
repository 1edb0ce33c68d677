// Quest items and triggers: what counts once and what counts every time, the head's striker,
// the place button's presses, and the footprint trail's target.
#include <gtest/gtest.h>

#include "../QuestWorldFixture.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/quests/arrow/ActiveArrowTarget.h"
#include "game/quests/arrow/DefaultArrowTarget.h"
#include "game/quests/items/QuestCanvasInstantiate.h"
#include "game/quests/items/QuestCollectItem.h"
#include "game/quests/items/QuestDestroyItem.h"
#include "game/quests/items/QuestDestroyer.h"
#include "game/quests/items/QuestFinish.h"
#include "game/quests/items/QuestOnTriggerActivateObject.h"
#include "game/quests/items/QuestPointReached.h"
#include "game/quests/items/QuestSteps.h"
#include "game/quests/items/QuestStepsController.h"
#include "game/scenes/UiKit.h"

namespace {

using namespace Mossgrove::Quests;
using engine::GameObject;
using engine::Vector3;

// Adds a ready-made striker and a count of objects by name to the shared quest world. Events,
// sounds and zone entries come from the base fixture.
class QuestItemsTest : public questtest::QuestWorldTest {
protected:
    // A striker on the player's head, as the knock-away quest carries it.
    GameObject* Striker() {
        GameObject* go = GameObject::Create("Destroyer");
        go->tag = QuestDestroyItem::DESTROYER_TAG;
        auto* s = go->AddComponent<engine::SphereCollider>();
        s->isTrigger = true;
        s->radius = 0.5f;
        // This component moves the striker under the player's head as it is added, so the caller
        // can check the parent without running a frame.
        go->AddComponent<QuestDestroyer>();
        return go;
    }
    std::size_t Objects(const std::string& name) const {
        std::size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise. Callers compare two counts, so
        // objects that were there beforehand cancel out.
        for (auto* t : engine::FindObjectsOfType<engine::Transform>()) n += t->gameObject()->name == name;
        return n;
    }
};

TEST_F(QuestItemsTest, ACollectedItemCountsOnceAndGoes) {
    GameObject* item = TriggerAt("Feather", Vector3(8.f, 0.f, 8.f), 1.f);
    auto* collect = item->AddComponent<QuestCollectItem>();
    collect->itemName = "feather";
    collect->soundOnCollect = "coin";
    auto* target = item->AddComponent<DefaultArrowTarget>();
    Enter(Vector3(8.f, 0.f, 8.f));
    // The item is already switched off by now, so this second entry must add neither an event nor
    // a sound.
    Enter(Vector3(8.f, 0.f, 8.f));
    EXPECT_EQ(events, (std::vector<std::string>{"ItemCollected feather"}));
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(target->IsActive());
    EXPECT_EQ(Played("coin"), 1);
}

TEST_F(QuestItemsTest, TheStrikerRidesTheHeadAndAPotTouchedTwiceCountsOnceAndFliesOff) {
    GameObject* striker = Striker();
    engine::Transform* head = player->transform()->Find(QuestDestroyer::HEAD_PATH);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(striker->transform()->parent(), head);
    EXPECT_LT(engine::Vec3::Distance(striker->transform()->position(), head->position()), 1e-4f);

    GameObject* pot = TriggerAt("Pot", Vector3(6.f, 0.f, 6.f), 1.f);
    auto* knock = pot->AddComponent<QuestDestroyItem>();
    knock->itemName = "pot";
    auto* target = pot->AddComponent<DefaultArrowTarget>();
    const Vector3 rest = pot->transform()->position();
    PutPlayer(Vector3(6.f, 0.f, 6.f));
    // The start time is taken right after the first touch, because the pot's 3 s run from there.
    // The second entry further down must not restart them.
    const float touched = engine::Time::time;
    EXPECT_EQ(events, (std::vector<std::string>{"ItemCollected pot"}));
    EXPECT_TRUE(knock->destroyed);
    EXPECT_FALSE(target->IsActive());
    // The pot needs a rigidbody by now, since that is what lets it be thrown.
    ASSERT_NE(pot->GetComponent<engine::Rigidbody>(), nullptr);
    Enter(Vector3(6.f, 0.f, 6.f));
    EXPECT_EQ(Count("ItemCollected pot"), 1);
    EXPECT_GT(engine::Vec3::Distance(pot->transform()->position(), rest), 0.5f);  // thrown
    while (engine::Time::time - touched < 2.9f) Frames(1);
    EXPECT_TRUE(pot->activeSelf());
    // The pot is still there at about 2.9 s and gone at about 3.1 s, which brackets the 3 s limit
    // from both sides.
    Seconds(0.2f);
    EXPECT_FALSE(pot->activeSelf());  // 3 s after the first touch
}

TEST_F(QuestItemsTest, PointTriggersFireOnEveryEntryAndTheFinishWins) {
    TriggerAt("Point", Vector3(10.f, 0.f, 0.f))->AddComponent<QuestPointReached>();
    // Unlike a collected item, the point stays in place and reports again, so three entries give
    // three events.
    for (int i = 0; i < 3; ++i) Enter(Vector3(10.f, 0.f, 0.f));
    EXPECT_EQ(Count("PointReached"), 3);
    TriggerAt("Finish", Vector3(-10.f, 0.f, 0.f))->AddComponent<QuestFinish>();
    Enter(Vector3(-10.f, 0.f, 0.f));
    EXPECT_EQ(Count("Win"), 1);
}

TEST_F(QuestItemsTest, ThePlaceButtonShowsInItsZoneAndEachPressPlantsAndCounts) {
    // One press plants the template, if there is one, plus a single pick from the random list:
    // with both set, two copies but one count. Over nothing no copy is made, yet the random list
    // still counts the press, while the template alone does not.
    struct Case {
        const char* name;
        bool single;
        int randoms;
        bool overGround;
        std::size_t placed;  // copies made by one press
        int counted;
    } cases[] = {
        {"randoms only, over the ground", false, 2, true, 1, 1},
        {"randoms only, over nothing", false, 2, false, 0, 1},
        {"the template, over nothing", true, 0, false, 0, 0},
        {"the template and randoms", true, 2, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = Mossgrove::Scenes::UiKit::Canvas("Place Canvas", 3);
        GameObject* panel = Mossgrove::Scenes::UiKit::Element("Place", canvas->transform(), {100.f, 40.f});
        engine::Button* button =
            Mossgrove::Scenes::UiKit::Button(panel->transform(), "Button", "", {100.f, 40.f});
        auto* place = panel->AddComponent<QuestCanvasInstantiate>();
        place->itemName = "sapling";
        place->mask = 1 << kGround;
        place->button.Reset(button);
        // Templates stay inactive and share one name, so Objects can find them and their copies
        // alike.
        auto sapling = [&](const std::string& name) {
            GameObject* t = GameObject::Create(name);
            t->SetActive(false);
            return engine::Ref<GameObject>(t);
        };
        if (c.single) place->instantiateObj = sapling("Planted");
        for (int k = 0; k < c.randoms; ++k) place->instantiateRandomObj.push_back(sapling("Planted"));
        GameObject* zone = TriggerAt("Zone", Vector3(0.f, 0.f, 20.f), 3.f);
        zone->AddComponent<QuestOnTriggerActivateObject>()->canvas.Reset(place);
        Frames(1);
        EXPECT_FALSE(panel->activeSelf());  // hidden until the player stands in the zone
        Enter(Vector3(0.f, 0.f, 20.f));
        EXPECT_TRUE(panel->activeSelf());
        // Only the transform moves, and no frame runs between the move and the press, so the press
        // itself has to find that there is no ground below.
        if (!c.overGround)
            player->transform()->SetPosition(Vector3(500.f, 0.05f, 500.f));  // off the ground's edge
        // Both counts are taken just before the press because templates, earlier copies and
        // earlier events are still included. The second case, for example, starts with one sapling
        // event from the first and ends with two, a difference of 1.
        const std::size_t before = Objects("Planted");
        const int items = Count("ItemCollected sapling");
        button->onClick.Invoke();
        Frames(1);
        EXPECT_EQ(Objects("Planted") - before, c.placed);
        EXPECT_EQ(Count("ItemCollected sapling") - items, c.counted);
        PutPlayer(Vector3(40.f, 0.f, 40.f));
        EXPECT_FALSE(panel->activeSelf());
        engine::Destroy(canvas);
        // Each case puts its zone in the same spot, so the old one must go, and a frame must pass,
        // before the next is built.
        engine::Destroy(zone);
        Frames(1);
    }
}

TEST_F(QuestItemsTest, TheTrailAlwaysAimsAtTheGroupAfterTheLastOneEntered) {
    GameObject* root = GameObject::Create("Trail");
    // The root stays off until all four groups are listed, so the controller starts with the
    // complete trail and can aim at the first group.
    root->SetActive(false);
    auto* trail = root->AddComponent<QuestStepsController>();
    std::vector<QuestSteps*> groups;
    std::vector<engine::SpriteRenderer*> prints;
    for (int i = 0; i < 4; ++i) {
        // The groups stand at z = 10, 20, 30 and 40, far enough apart that the player enters one
        // at a time.
        GameObject* g = TriggerAt("Prints", Vector3(0.f, 0.f, 10.f + 10.f * i), 2.f, root);
        auto* steps = g->AddComponent<QuestSteps>();
        steps->startColor = engine::Color(0.3f, 0.2f, 0.1f, 1.f);
        steps->enteredColor = engine::Color(1.f, 0.8f, 0.3f, 1.f);
        GameObject* print = GameObject::Create("Print");
        print->transform()->SetParent(g->transform(), false);
        prints.push_back(print->AddComponent<engine::SpriteRenderer>());
        steps->steps.emplace_back(prints.back());
        g->AddComponent<DefaultArrowTarget>();
        trail->steps.emplace_back(steps);
        groups.push_back(steps);
    }
    root->SetActive(true);
    Frames(1);
    // Gives one flag per group in trail order, so one comparison shows both which target is on and
    // that the others are off. The test never assigns arrowTarget; QuestSteps has to find it
    // itself.
    auto targets = [&] {
        std::vector<bool> on;
        for (QuestSteps* g : groups) on.push_back(g->arrowTarget->IsActive());
        return on;
    };
    EXPECT_EQ(targets(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(prints[2]->color, groups[2]->startColor);

    // Entering index 2 moves the aim to index 3, even though the first two groups were skipped.
    Enter(Vector3(0.f, 0.f, 30.f));  // the third group first
    EXPECT_EQ(targets(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(prints[2]->color, groups[2]->enteredColor);
    // The aim follows the last group entered, not the furthest one reached, so index 0 brings it
    // back to index 1.
    Enter(Vector3(0.f, 0.f, 10.f));  // back to the first
    EXPECT_EQ(targets(), (std::vector<bool>{false, true, false, false}));
    Enter(Vector3(0.f, 0.f, 40.f));  // the last: nothing left to aim at
    EXPECT_EQ(targets(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(events.empty());  // the trail itself reports nothing
}

}  // namespace
