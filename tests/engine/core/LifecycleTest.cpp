// The order of the engine's callbacks, pinned by a component that records every call.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTest.h"

using namespace engine;

namespace {

// Shared by the recording classes below, so one list shows how calls of different objects and
// engine phases interleave.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    // AddComponent on an active object runs Awake and OnEnable before it returns. An id assigned
    // afterwards is too late for those two, which are still logged as "r".
    std::string id = "r";
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationQuit() override { Log("OnApplicationQuit"); }
    void Log(const char* what) { g_calls.push_back(id + ":" + what); }
};

using Calls = std::vector<std::string>;

// Returns the calls since the last Take and starts afresh, so each expectation covers just the
// steps in between. The explicit clear is needed because a moved-from vector has no guaranteed
// content.
Calls Take() {
    Calls c = std::move(g_calls);
    g_calls.clear();
    return c;
}

class Lifecycle : public enginetest::EngineTest {
protected:
    // The list is global and would otherwise carry calls over from the previous test.
    Lifecycle() { g_calls.clear(); }
};

TEST_F(Lifecycle, ActiveObjectRunsTheFullOrderOnce) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"r:Awake", "r:OnEnable"}));
    Step(0.02f);  // exactly one physics step
    EXPECT_EQ(Take(), (Calls{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    Step(0.01f);  // half a step: no FixedUpdate this frame
    EXPECT_EQ(Take(), (Calls{"r:Update", "r:LateUpdate"}));
    // The two 0.01 s frames add up to one 0.02 s physics step, so FixedUpdate is due again here.
    Step(0.01f);
    EXPECT_EQ(Take(), (Calls{"r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    engine_.Quit();
    EXPECT_EQ(Take(), (Calls{"r:OnApplicationQuit"}));
    Destroy(go);
    EXPECT_TRUE(Take().empty());  // deferred, even between frames
    Step(0.001f);
    // The object gets no Update in the frame that removes it, just the two closing callbacks.
    EXPECT_EQ(Take(), (Calls{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    // Adding a component to an inactive object runs nothing, not even Awake; that waits for the
    // first activation.
    auto* r = go->AddComponent<Recorder>();
    Step(0.02f);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r:Awake", "r:OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r:OnDisable", "r:OnEnable"}));  // Awake only once
    Step(0.02f);
    // Turning the object off and on before its first frame does not use up Start, which still
    // comes ahead of the other callbacks.
    EXPECT_EQ(Take().front(), "r:Start");
    (void)r;
}

TEST_F(Lifecycle, ParentDeactivationReachesChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>()->id = "c";
    // Drops the Awake and OnEnable that were logged under the default id.
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (Calls{"c:OnDisable"}));
    // The child is already off through its parent, so its own switch changes no effective state
    // and raises no second OnDisable.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(Take().empty());  // the child is still off by itself
    child->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c:OnEnable"}));
}

// Awake depends on the object being active, while OnEnable and Start also need the component
// itself to be enabled. The two frames in between show that Start is held back, not lost.
TEST_F(Lifecycle, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r:Awake"}));
    StepFrames(2);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"r:OnEnable"}));
    Step(0.005f);
    EXPECT_EQ(Take(), (Calls{"r:Start", "r:Update", "r:LateUpdate"}));
}

// Destroys its victim and makes one copy of its prefab from inside Update, the moment at which the
// frame's list of behaviours is being walked.
class Killer : public Behaviour {
public:
    Ref<GameObject> victim;
    Ref<GameObject> prefab;
    Ref<GameObject> spawned;
    void Update() override {
        // The reference tests false once the object is gone, so later frames do not destroy it
        // again.
        if (victim) Destroy(victim.get());
        // The spawned reference doubles as the flag that limits this to one copy while that copy
        // lives.
        if (prefab && !spawned) {
            spawned = Instantiate(prefab.get());
            // Logged after Instantiate returns, so its place in the list shows what ran inside
            // that call.
            g_calls.push_back("spawned");
        }
    }
};

TEST_F(Lifecycle, DestroyedDuringUpdateSkipsTheRestAndGoesAtFrameEnd) {
    // The killer has to be created before the victim: updates follow creation order, and the
    // victim would otherwise have had its Update already.
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    auto* victim = GameObject::Create("v");
    victim->AddComponent<Recorder>()->id = "v";
    killer->victim = victim;
    Take();
    Step(0.02f);
    Calls c = Take();
    // The victim started and ran FixedUpdate before the killer's Update; its Update is skipped.
    EXPECT_EQ(c, (Calls{"v:Start", "v:FixedUpdate", "v:OnDisable", "v:OnDestroy"}));
    EXPECT_FALSE(killer->victim);
    Step(0.02f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, InstantiatedDuringUpdateWakesNowAndStartsNextFrame) {
    GameObject* prefab;
    {
        // Objects created while the scope lives are templates. The block must close before the
        // killer is made, or the killer would be a template too and never run.
        PrefabScope scope;
        prefab = GameObject::Create("prefab");
        prefab->AddComponent<Recorder>()->id = "n";
    }
    EXPECT_TRUE(Take().empty());  // templates never run
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    killer->prefab = prefab;
    Step(0.005f);
    // The copy carries the prefab's id, so even its Awake is logged as "n". Awake and OnEnable
    // precede "spawned" because Instantiate runs them before it returns.
    EXPECT_EQ(Take(), (Calls{"n:Awake", "n:OnEnable", "spawned"}));  // no callbacks before Start
    Step(0.005f);
    // Two 0.005 s frames stay below the 0.02 s physics step, so no FixedUpdate shows up.
    EXPECT_EQ(Take(), (Calls{"n:Start", "n:Update", "n:LateUpdate"}));
}

class SelfDestroyInAwake : public Behaviour {
public:
    // The object is just switched off here, not destroyed, and this happens between Awake and the
    // OnEnable that would follow.
    void Awake() override { gameObject()->SetActive(false); }
    void OnEnable() override { g_calls.push_back("enabled"); }
};

TEST_F(Lifecycle, AwakeThatDeactivatesItsObjectGetsNoOnEnable) {
    GameObject::Create("a")->AddComponent<SelfDestroyInAwake>();
    StepFrames(2);
    EXPECT_TRUE(Take().empty());
}

// Records the engine's own phases beside the behaviours' callbacks.
class PhaseRecorder : public Subsystem {
public:
    void OnFrameBegin(float) override { g_calls.push_back("frameBegin"); }
    void OnPhysicsStep(float) override { g_calls.push_back("physics"); }
    void OnAfterPhysicsStep() override { g_calls.push_back("triggers"); }
    void OnAfterUpdate(float, float) override { g_calls.push_back("afterUpdate"); }
    void OnAfterLateUpdate() override { g_calls.push_back("render"); }
    void OnFrameEnd() override { g_calls.push_back("frameEnd"); }
};

class RoutineRecorder : public Behaviour {
public:
    void Start() override { StartCoroutine(Loop()); }
    Routine Loop() {
        for (;;) {
            // Waiting comes first, so nothing is logged while Start launches the loop; the entries
            // begin when the routine is resumed in a later frame.
            co_await NextFrame{};
            g_calls.push_back("routine");
        }
    }
};

TEST_F(Lifecycle, EachPhaseRunsOverEveryObjectInTheOrderTheyWereAdded) {
    // Called for its effect: the request puts the recorder into the engine, and its phases appear
    // in the list from then on.
    engine_.GetSubsystem<PhaseRecorder>();
    Recorder* r[3];
    GameObject* objects[3];
    const char* ids[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        objects[i] = GameObject::Create(ids[i]);
        r[i] = objects[i]->AddComponent<Recorder>();
        r[i]->id = ids[i];
    }
    GameObject::Create("routine")->AddComponent<RoutineRecorder>();
    // These frames get Start and the routine's launch out of the way, so the frames checked below
    // hold nothing but the recurring calls.
    Step(0.02f);
    Step(0.02f);
    Take();
    // Switching things off and on in any order must not reshuffle who runs first.
    r[0]->SetEnabled(false);
    r[1]->SetEnabled(false);
    r[0]->SetEnabled(true);
    r[1]->SetEnabled(true);
    objects[2]->SetActive(false);
    objects[0]->SetActive(false);
    objects[2]->SetActive(true);
    objects[0]->SetActive(true);
    Take();
    Step(0.02f);
    EXPECT_EQ(Take(), (Calls{"frameBegin", "a:FixedUpdate", "b:FixedUpdate", "c:FixedUpdate", "physics",
                             "triggers", "a:Update", "b:Update", "c:Update", "routine", "afterUpdate",
                             "a:LateUpdate", "b:LateUpdate", "c:LateUpdate", "render", "frameEnd"}));
    // Disabled in the middle of a frame's list, enabled again later in the same frame.
    r[1]->SetEnabled(false);
    // A whole frame passes with b switched off, so its place in the list has really been given up
    // or skipped before it returns. It must come back between a and c, not at the end.
    Step(0.005f);
    r[1]->SetEnabled(true);
    Take();
    Step(0.005f);
    EXPECT_EQ(Take(), (Calls{"frameBegin", "a:Update", "b:Update", "c:Update", "routine", "afterUpdate",
                             "a:LateUpdate", "b:LateUpdate", "c:LateUpdate", "render", "frameEnd"}));
}

// Many behaviours switched off and on in scattered batches, some frames with holes only, others with
// new ones made in between: the list stays in making order every frame.
TEST_F(Lifecycle, ScatteredTogglingKeepsTheMakingOrder) {
    class Counter : public Behaviour {
    public:
        int id = 0;
        std::vector<int>* seen = nullptr;
        void Update() override { seen->push_back(id); }
    };
    std::vector<int> seen;
    std::vector<Counter*> all;
    auto make = [&] {
        auto* c = GameObject::Create("c")->AddComponent<Counter>();
        // The id equals the index in all, so ascending ids in seen mean making order.
        c->id = static_cast<int>(all.size());
        c->seen = &seen;
        all.push_back(c);
    };
    for (int i = 0; i < 300; ++i) make();
    Step(0.02f);
    // A fixed seed repeats the same toggling on each run, so a failure can be reproduced. The
    // unsigned arithmetic wraps around, which is well defined.
    std::uint32_t rng = 12345;
    auto next = [&] { return rng = rng * 1664525u + 1013904223u; };
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        // The picks may repeat or hit behaviours that are already off, so the number left enabled
        // is unknown here and is counted afresh after the step.
        for (int k = 0; k < 25; ++k) all[next() % all.size()]->SetEnabled(false);
        // Frames 0, 3, up to 39 add five each, 70 in all, so the list ends at 370 behaviours.
        if (frame % 3 == 0)
            for (int k = 0; k < 5; ++k) make();
        for (int k = 0; k < 25; ++k) all[next() % all.size()]->SetEnabled(true);
        seen.clear();
        Step(0.02f);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        int enabled = 0;
        for (Counter* c : all) enabled += c->enabled();
        // Sorted ids alone would not reveal a skipped behaviour or one run twice; the matching
        // count does.
        EXPECT_EQ(static_cast<int>(seen.size()), enabled);
    }
}

// Switches another behaviour off and on within one Update, which leaves its enabled state
// unchanged but raises both callbacks at once.
class Toggler : public Behaviour {
public:
    Recorder* other = nullptr;
    void Update() override {
        other->SetEnabled(false);
        other->SetEnabled(true);
    }
};

TEST_F(Lifecycle, ToggledDuringUpdateKeepsItsPlaceAndRunsOnce) {
    auto* first = GameObject::Create("a")->AddComponent<Recorder>();
    first->id = "a";
    auto* toggler = GameObject::Create("t")->AddComponent<Toggler>();
    // The target was made before the toggler, so its Update is over when the toggling happens.
    // Enabling it again must not give it a second Update in that frame.
    toggler->other = first;
    auto* last = GameObject::Create("c")->AddComponent<Recorder>();
    last->id = "c";
    Step(0.005f);
    Take();
    // Many repeats let damage build up, such as a lost place or a double entry, which the one
    // frame checked afterwards would show.
    for (int i = 0; i < 200; ++i) Step(0.005f);  // holes left by the toggling never pile up
    Take();
    Step(0.005f);
    EXPECT_EQ(Take(),
              (Calls{"a:Update", "a:OnDisable", "a:OnEnable", "c:Update", "a:LateUpdate", "c:LateUpdate"}));
}

// Update written in a base class only: the frame must still find it, on copies too.
class UpdatesInBase : public Behaviour {
public:
    void Update() override { g_calls.push_back("base:Update"); }
};
class InheritsUpdate : public UpdatesInBase {
public:
    void OnEnable() override { g_calls.push_back("derived:OnEnable"); }
};

TEST_F(Lifecycle, CallbacksInheritedFromABaseRunOnOriginalsAndCopies) {
    GameObject* prefab;
    {
        PrefabScope scope;
        prefab = GameObject::Create("prefab");
        prefab->AddComponent<InheritsUpdate>();
    }
    GameObject::Create("a")->AddComponent<InheritsUpdate>();
    Instantiate(prefab);
    Step(0.005f);
    // Two of each: one from the original and one from the copy. The prefab itself adds nothing, as
    // templates do not run.
    EXPECT_EQ(Take(), (Calls{"derived:OnEnable", "derived:OnEnable", "base:Update", "base:Update"}));
}

// Counts its callbacks and the game time its Updates were given.
class Clocked : public Behaviour {
public:
    int updates = 0, lates = 0, fixeds = 0;
    float given = 0.f;
    std::vector<int> frames;
    void Update() override {
        ++updates;
        // Sums the time handed to Update. With turns, a call should be given the time of the
        // skipped frames too, so the sum must match that of a behaviour updated in each frame.
        given += Time::deltaTime;
        frames.push_back(Time::frameCount);
    }
    void LateUpdate() override { ++lates; }
    void FixedUpdate() override { ++fixeds; }
};

TEST_F(Lifecycle, UpdateInTurnsIsGivenAllTheTimeAndSkipsTheOtherFrames) {
    constexpr float kDt = 0.02f;
    Clocked* every = GameObject::Create("every")->AddComponent<Clocked>();
    Clocked* turns = GameObject::Create("turns")->AddComponent<Clocked>();
    Step(kDt);
    turns->SetUpdateTurns(4, 1);
    EXPECT_EQ(turns->updateStride(), 4);
    StepFrames(40, kDt);
    // One update from the first step plus 40 / 4 = 10 makes 11. The tolerance of one allows for
    // where the turns fall within the 40 frames.
    EXPECT_NEAR(turns->updates, 11, 1);  // one frame in four
    // Turns thin out Update alone; LateUpdate and FixedUpdate keep their full rate.
    EXPECT_EQ(turns->lates, every->lates);
    EXPECT_EQ(turns->fixeds, every->fixeds);
    // The second argument of SetUpdateTurns shifts the turn: with 1, updates fall on frame counts
    // 3, 7, 11 and so on. Index 0 is left out because that update came before the turns were set.
    for (std::size_t i = 1; i < turns->frames.size(); ++i) EXPECT_EQ((turns->frames[i] + 1) % 4, 0);

    // Back to every frame from inside its own Update, switched off and on while in turns, paused:
    // no time is lost or counted twice.
    struct Switch : Behaviour {
        Clocked* target = nullptr;
        int stride = 1;
        // Runs after the target's Update, as the switch is made later, and sets the stride again
        // in each frame, even while the target is disabled.
        void Update() override { target->SetUpdateTurns(stride, 0); }
    };
    Switch* sw = GameObject::Create("switch")->AddComponent<Switch>();
    sw->target = turns;
    StepFrames(5, kDt);
    sw->stride = 3;
    StepFrames(7, kDt);
    turns->SetEnabled(false);
    every->SetEnabled(false);
    StepFrames(6, kDt);
    turns->SetEnabled(true);
    every->SetEnabled(true);
    Time::timeScale = 0.f;
    StepFrames(5, kDt);
    Time::timeScale = 1.f;
    StepFrames(9, kDt);
    sw->SetEnabled(false);
    // Back at stride 1, the next Update hands over whatever time is still owed. Without these last
    // frames the two sums could differ by a skipped frame or two.
    turns->SetUpdateTurns(1);
    StepFrames(4, kDt);
    EXPECT_EQ(turns->updateStride(), 1);
    EXPECT_NEAR(turns->given, every->given, 1e-4f);
    // The 6 disabled frames and the 5 paused ones count for nothing, which leaves 66 * 0.02 = 1.32
    // s.
    EXPECT_NEAR(every->given, (1 + 40 + 5 + 7 + 9 + 4) * kDt, 1e-4f);
}

}  // namespace
