/*
 * Exercises game objects, their components, references and searches on a running engine. Tests
 * build objects directly and then advance frames, because a destroy request only takes effect when
 * a frame is run. Health is the common probe: it is looked up both by its own type and as
 * IDamageable, and its fields show what cloning copies, remaps or leaves alone. For searches by
 * type, EveryOfType walks the engine's whole object list and ExpectSearchesAgree compares that
 * answer with the engine's own after each change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTest.h"

using namespace engine;

namespace {

// Has no engine base class, so a component can only be found through it by casting across from its
// Behaviour side.
struct IDamageable {
    virtual ~IDamageable() = default;
    virtual void Hit(int) = 0;
};

class Health : public Behaviour, public IDamageable {
public:
    int hp = 10;
    Ref<Transform> head;      // inside the same prefab: must point into the copy after Instantiate
    Ref<GameObject> outside;  // outside the prefab: kept as it is
    void Hit(int d) override { hp -= d; }
    // Only head is handed to the map. A reference left out here, such as outside, still points at
    // its old target after cloning.
    void RemapReferences(const CloneMap& map) override { map.Remap(head); }
};

using Objects = enginetest::EngineTest;

TEST_F(Objects, ComponentLookupFindsInterfacesParentsAndChildren) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    auto* h = child->AddComponent<Health>();
    EXPECT_EQ(root->GetComponentInChildren<IDamageable>(), h);
    EXPECT_EQ(child->GetComponentInParent<Transform>(), child->transform());
    // The upward search begins at the object itself, so a component on child counts as found "in
    // parent".
    EXPECT_EQ(child->GetComponentInParent<Health>(), h);
    EXPECT_EQ(root->GetComponent<Health>(), nullptr);
    child->SetActive(false);
    // Inactive objects are skipped unless true is passed, here even though the search starts from
    // the active root.
    EXPECT_EQ(root->GetComponentInChildren<Health>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Health>(true), h);
    EXPECT_EQ(root->GetComponentsInChildren<Health>(true).size(), 1u);
}

TEST_F(Objects, RefReadsEmptyAfterTheObjectIsDeleted) {
    auto* go = GameObject::Create("x");
    Ref<GameObject> ref(go);
    // A Ref may also be typed by an interface. It tracks the component, so it empties together
    // with the owning object.
    Ref<IDamageable> iface(go->AddComponent<Health>());
    Destroy(go);
    EXPECT_TRUE(ref);  // deferred to the next frame
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(iface);
    EXPECT_TRUE(ref == nullptr);

    // Objects made afterwards take over the freed places: the old refs stay empty, the new ones hold.
    std::vector<Ref<GameObject>> later;
    for (int i = 0; i < 8; ++i) later.emplace_back(GameObject::Create("later"));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(iface);
    for (const auto& r : later) EXPECT_TRUE(r);
    // Copying a Ref gives a second reference to the same object, so destroying it through later[0]
    // must empty copy too, while its neighbour later[1] holds.
    Ref<GameObject> copy = later[0];
    Destroy(later[0].get());
    Step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(later[1]);
}

TEST_F(Objects, DestroyInsideAFrameWaitsForTheFrameEnd) {
    struct Destroyer : Behaviour {
        Ref<GameObject> target;
        bool sawAlive = false;
        void Update() override {
            // The target is read again straight after the request, within the same Update. It must
            // still be there, since other scripts in the frame may be using it.
            Destroy(target.get());
            sawAlive = static_cast<bool>(target);
        }
    };
    auto* target = GameObject::Create("t");
    auto* d = GameObject::Create("d")->AddComponent<Destroyer>();
    d->target = target;
    Step();
    EXPECT_TRUE(d->sawAlive);
    EXPECT_FALSE(d->target);
}

TEST_F(Objects, DelayedDestroyUsesGameTime) {
    auto* go = GameObject::Create("t");
    Ref<GameObject> ref(go);
    Destroy(go, 1.f);
    // Nine frames of 0.1 make 0.9 s, short of the 1 s delay. The twenty frames at time scale 0 add
    // nothing, and the last two bring game time to about 1.1 s. Going past 1 s by a whole frame
    // keeps float rounding from deciding the result.
    StepFrames(9, 0.1f);
    EXPECT_TRUE(ref);
    Time::timeScale = 0.f;
    StepFrames(20, 0.1f);
    EXPECT_TRUE(ref);
    Time::timeScale = 1.f;
    StepFrames(2, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Objects, InstantiateCopiesTheTreeFieldsAndInnerReferences) {
    auto* outside = GameObject::Create("world");
    GameObject* prefab;
    {
        // Objects created while this scope lives become templates. The object "world" was made
        // before it, so it is an ordinary one and can serve as the outside target.
        PrefabScope scope;
        prefab = GameObject::Create("Wolf");
        prefab->tag = "Enemy";
        prefab->layer = 9;
        auto* head = GameObject::Create("Head");
        head->transform()->SetParent(prefab->transform());
        head->transform()->SetLocalPosition({0, 1, 2});
        auto* h = prefab->AddComponent<Health>();
        h->hp = 42;
        h->head = head->transform();
        h->outside = outside;
    }
    EXPECT_EQ(GameObject::Find("Wolf"), nullptr);  // templates are not found
    auto* copy = Instantiate(prefab, Vector3(5, 0, 0), Quat::identity());
    auto* h = copy->GetComponent<Health>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(copy->name, "Wolf");
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->layer, 9);
    EXPECT_EQ(h->hp, 42);
    ASSERT_TRUE(h->head);
    // The parent of the copied head must be the copy. A reference still aimed at the template's
    // head would give the template's transform here.
    EXPECT_EQ(h->head->gameObject()->transform()->parent(), copy->transform());
    EXPECT_EQ(h->outside.get(), outside);
    // The copy stands at (5, 0, 0) unrotated and the head's local offset is (0, 1, 2), so its
    // world position is (5, 1, 2).
    EXPECT_NEAR(h->head->position().x, 5.f, 1e-5f);
    EXPECT_NEAR(h->head->position().z, 2.f, 1e-5f);
    h->hp = 1;
    EXPECT_EQ(prefab->GetComponent<Health>()->hp, 42);  // a real copy
    EXPECT_EQ(GameObject::Find("Wolf/Head"), h->head->gameObject());
    // The template carries a Health as well, but only the one on the copy is counted.
    EXPECT_EQ(FindObjectsOfType<Health>().size(), 1u);
}

TEST_F(Objects, FindByTagAndNameIgnoresInactive) {
    auto* a = GameObject::Create("Player");
    a->tag = "Player";
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::Find("Player"), a);
    a->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(GameObject::Find("Player"), nullptr);
    // The inactive object is still listed when asked for. The count of one also relies on the test
    // starting with no other objects.
    EXPECT_EQ(FindObjectsOfType<Transform>(true).size(), 1u);
}

// What a search must return, found the slow way.
template <class T>
std::vector<T*> EveryOfType(bool includeInactive) {
    std::vector<T*> out;
    for (auto& go : Engine::Current().objects()) {
        // An object counts as gone from the moment its destruction is requested, before the frame
        // that deletes it. Activity is judged through the hierarchy, so an active child of an
        // inactive parent is left out too.
        if (go->isPrefab() || go->destroyRequested() || (!includeInactive && !go->activeInHierarchy()))
            continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    // Sorted by address, as the caller sorts its own list, so the comparison ignores the order in
    // which a search returns things.
    std::sort(out.begin(), out.end());
    return out;
}

// Checks both forms of the search, with and without inactive objects. The single-object form may
// return whichever match it likes, so it only has to be null exactly when the list is empty and
// otherwise be a member of it.
template <class T>
void ExpectSearchesAgree(const char* when) {
    SCOPED_TRACE(when);
    for (bool inactive : {false, true}) {
        auto found = FindObjectsOfType<T>(inactive);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, EveryOfType<T>(inactive));
        T* one = FindObjectOfType<T>(inactive);
        EXPECT_EQ(one == nullptr, found.empty());
        if (one) {
            EXPECT_TRUE(std::binary_search(found.begin(), found.end(), one));
        }
    }
}

TEST_F(Objects, SearchesByTypeFollowEveryChangeAfterTheFirstSearch) {
    // Searching while nothing exists matters: later additions must show up in results for a type
    // that has already been asked for.
    ExpectSearchesAgree<Health>("before anything exists");
    ExpectSearchesAgree<IDamageable>("before anything exists");
    GameObject* prefab;
    {
        PrefabScope scope;
        prefab = GameObject::Create("Wolf");
        prefab->AddComponent<Health>();
        GameObject::Create("Head")->transform()->SetParent(prefab->transform());
        prefab->transform()->Find("Head")->gameObject()->AddComponent<Health>();
    }
    ExpectSearchesAgree<Health>("templates are never found");
    auto* a = GameObject::Create("a")->AddComponent<Health>();
    ExpectSearchesAgree<Health>("added");
    ExpectSearchesAgree<IDamageable>("added, found as its interface");
    GameObject* copy = Instantiate(prefab);
    ExpectSearchesAgree<Health>("instantiated");
    ExpectSearchesAgree<IDamageable>("instantiated");
    copy->SetActive(false);
    ExpectSearchesAgree<Health>("deactivated");
    // Here a is the Health component, not its object, so the object "a" lives on without it.
    Destroy(a);
    ExpectSearchesAgree<Health>("destroy requested");
    Step();
    ExpectSearchesAgree<Health>("deleted");
    for (int i = 0; i < 100; ++i) Destroy(Instantiate(prefab));
    Step();
    ExpectSearchesAgree<Health>("many deleted");
    copy->SetActive(true);
    ExpectSearchesAgree<Health>("active again");
    ExpectSearchesAgree<Transform>("transforms, first searched late");
    // Both belong to copy: one Health on Wolf and one on its Head. The component on "a" and the
    // hundred extra clones are gone.
    EXPECT_EQ(FindObjectsOfType<Health>().size(), 2u);
}

TEST_F(Objects, ATypeSearchedOnceDoesNotKeepAnEntryPerComponentEverMade) {
    // As the game does: a search at a scene's start, then scene after scene of new objects.
    ASSERT_TRUE(FindObjectsOfType<Health>().empty());
    // Makes 2000 components in all, but no more than 40 exist at once. A list that kept dead
    // entries would far exceed the limit of 128 checked below.
    for (int scene = 0; scene < 50; ++scene) {
        for (int i = 0; i < 40; ++i)
            Destroy(GameObject::Create("wolf")->AddComponent<Health>()->gameObject());
        Step();
    }
    const auto& list = Engine::Current().ObjectsOfType(typeid(Health), &detail::CastComponent<Health>);
    EXPECT_LE(list.entries.capacity(), 128u) << "grew with every component made, not with the live ones";
    // After all that clearing out, the list must still pick up a newly made component.
    GameObject::Create("last")->AddComponent<Health>();
    EXPECT_EQ(FindObjectsOfType<Health>().size(), 1u);
}

TEST_F(Objects, ChangingChildrenDuringIterationIsSafe) {
    struct Spawner : Behaviour {
        void Update() override {
            // Adds and removes children and components of its own object every frame.
            auto* c = GameObject::Create("kid");
            c->transform()->SetParent(transform());
            // From the fourth frame on, a fourth child is added and the oldest is destroyed, so
            // each frame ends with three.
            if (transform()->childCount() > 3) Destroy(transform()->GetChild(0)->gameObject());
            gameObject()->AddComponent<Health>();
            // The component just added is destroyed in the same Update, while the list is being
            // walked, so none is left after the frame.
            for (auto* comp : gameObject()->AllComponents())
                if (dynamic_cast<Health*>(comp)) Destroy(comp);
        }
    };
    auto* go = GameObject::Create("s");
    go->AddComponent<Spawner>();
    StepFrames(10);
    EXPECT_EQ(go->transform()->childCount(), 3);
    EXPECT_EQ(go->GetComponents<Health>().size(), 0u);
}

TEST_F(Objects, SetParentRefusesCycles) {
    enginetest::LogCapture log;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    b->transform()->SetParent(a->transform());
    // Since b already hangs under a, this would close a loop. The call is refused with a logged
    // error and a stays a root.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_FALSE(log.errors.empty());
}

}  // namespace
