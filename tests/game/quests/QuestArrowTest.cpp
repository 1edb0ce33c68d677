/*
 * Checks how the quest arrow picks a target, when it shows and where it points. Enable collects
 * targets from a quest's objects and chooses one at once; after that the choice and the visibility
 * are renewed at intervals of a little over a second, while position and facing follow every
 * frame. The tests call CalculateTarget to see a choice directly, or step past an interval to see
 * the arrow itself change.
 */
#include "game/quests/arrow/QuestArrow.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "game/quests/arrow/ActiveArrowTarget.h"
#include "game/quests/arrow/DefaultArrowTarget.h"

using namespace engine;
using namespace Mossgrove::Quests;

namespace {

class QuestArrowTest : public enginetest::EngineTest {
protected:
    QuestArrowTest() {
        arrow = GameObject::Create("Quest Arrow")->AddComponent<QuestArrow>();
        model = QuestArrow::BuildModel();
        // The visible model is an object apart from the component, so hiding it does not stop the
        // component from running.
        arrow->arrowTransform.Reset(model->transform());
    }
    // The position is set after the parent, so it is a place in the world and not an offset from
    // the parent.
    template <class T = DefaultArrowTarget>
    T* Target(const Vector3& at, GameObject* parent = nullptr) {
        auto* go = GameObject::Create("Target");
        if (parent) go->transform()->SetParent(parent->transform());
        go->transform()->SetPosition(at);
        return go->AddComponent<T>();
    }
    bool Shown() const { return model->activeSelf(); }

    QuestArrow* arrow = nullptr;
    GameObject* model = nullptr;
};

TEST_F(QuestArrowTest, AQuestWithoutTargetsLeavesTheArrowOff) {
    arrow->Enable({});
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(arrow->hasTargets);

    // Aiming at an earlier quest's target, then handed a quest whose objects carry none.
    arrow->Enable({Target(Vector3(30.f, 0.f, 0.f))->gameObject()});
    ASSERT_TRUE(Shown());
    // Neither an object without a target nor a null entry counts, so the earlier quest's target
    // must be dropped too.
    arrow->Enable({GameObject::Create("Giver"), nullptr});
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(arrow->hasTargets);
    // 150 frames of 0.02 s are 3 s, long enough for re-aims that could wrongly bring the arrow
    // back.
    StepFrames(150, 0.02f);
    EXPECT_FALSE(Shown());
}

TEST_F(QuestArrowTest, EqualDistancesGoToTheTargetCollectedFirst) {
    // Collected in order: the object's own target, then those of its live descendants.
    auto* root = GameObject::Create("Quest Objects");
    root->transform()->SetPosition(Vector3(0.f, 0.f, 20.f));
    auto* own = root->AddComponent<ActiveArrowTarget>();
    auto* east = Target(Vector3(20.f, 0.f, 0.f), root);
    auto* west = Target(Vector3(-20.f, 0.f, 0.f), root);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform());
    Target(Vector3(1.f, 0.f, 9.f), hidden);  // far nearer, but asleep when the quest starts
    hidden->SetActive(false);

    arrow->Enable({root});
    ASSERT_EQ(arrow->targets.size(), 3u);
    // The object itself, east and west all lie 20 from the origin, so only the order of collecting
    // decides. The hidden one is about 9 away but is not among the three collected.
    EXPECT_EQ(arrow->CalculateTarget(), own->transform());

    own->gameObject()->SetActive(false);  // takes its children along: a second set at the same range
    auto* west2 = Target(Vector3(-20.f, 0.f, 0.f));
    auto* east2 = Target(Vector3(20.f, 0.f, 0.f));
    arrow->Enable({west2->gameObject(), east2->gameObject(), east->gameObject(), west->gameObject()});
    // East and west are still in the list but inactive, so the choice falls between the two new
    // targets, and west2 was handed over first.
    EXPECT_EQ(arrow->CalculateTarget(), west2->transform());
    west2->SetIsActive(false);
    EXPECT_EQ(arrow->CalculateTarget(), east2->transform());
    EXPECT_TRUE(Shown());
}

TEST_F(QuestArrowTest, HiddenWithinDistDrawArrowUntilTheNextReaim) {
    auto* near = Target(Vector3(5.f, 0.f, 0.f));
    auto* far = Target(Vector3(0.f, 0.f, 40.f));
    far->SetIsActive(false);
    arrow->Enable({near->gameObject(), far->gameObject()});
    EXPECT_EQ(arrow->currentTarget.get(), near->transform());
    EXPECT_FALSE(Shown());  // chosen, but the player is already there
    EXPECT_TRUE(arrow->hasTargets);

    // The target is 5 away, so lowering the limit to 4 puts the player outside it. The arrow still
    // waits for a re-aim, which falls between 1.0 and 1.4 s here.
    near->distanceDrawArrow = 4.f;
    StepFrames(5, 0.2f);  // 1.0 s: showing changes only at a re-aim
    EXPECT_FALSE(Shown());
    StepFrames(2, 0.2f);
    EXPECT_TRUE(Shown());

    // The last active target collected: hidden within 1.2 s, and off for the rest of the quest.
    near->SetIsActive(false);
    StepFrames(7, 0.2f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(arrow->hasTargets);
    // A target that becomes active again is ignored once the arrow has found none left, even over
    // the next 4 s.
    far->SetIsActive(true);
    StepFrames(20, 0.2f);
    EXPECT_FALSE(Shown());
}

TEST_F(QuestArrowTest, RidesOverTheAnimalAndFacesItsTargetEveryFrame) {
    auto* animal = GameObject::Create("Animal");
    arrow->anchor.Reset(animal->transform());
    auto* target = Target(Vector3(0.f, 0.f, 50.f));
    arrow->Enable({target->gameObject()});
    ASSERT_TRUE(Shown());

    // At the arrow's own height the direction is level and points along x. A single 0.02 s step is
    // far shorter than the re-aim interval, so the turn must come from the per-frame update.
    target->transform()->SetPosition(Vector3(50.f, arrow->hoverHeight, 0.f));
    Step(0.02f);
    EXPECT_NEAR(model->transform()->position().y, arrow->hoverHeight, 1e-4f);
    const Vector3 facing = model->transform()->forward();
    EXPECT_NEAR(facing.x, 1.f, 1e-3f);
    EXPECT_NEAR(facing.z, 0.f, 1e-3f);

    arrow->Disable();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(arrow->hasTargets);
}

}  // namespace
