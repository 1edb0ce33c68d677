#include <gtest/gtest.h>

#include "EngineTest.h"

using namespace engine;

namespace {

struct IDamageable {
    virtual ~IDamageable() = default;
    virtual void Hit(int) = 0;
};

class Health : public Behaviour, public IDamageable {
public:
    int hp = 10;
    Ref<Transform> head;  // inside the same prefab: must point into the copy after Instantiate
    Ref<GameObject> outside;  // outside the prefab: kept as it is
    void Hit(int d) override { hp -= d; }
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
    EXPECT_EQ(child->GetComponentInParent<Health>(), h);
    EXPECT_EQ(root->GetComponent<Health>(), nullptr);
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Health>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Health>(true), h);
    EXPECT_EQ(root->GetComponentsInChildren<Health>(true).size(), 1u);
}

TEST_F(Objects, RefReadsEmptyAfterTheObjectIsDeleted) {
    auto* go = GameObject::Create("x");
    Ref<GameObject> ref(go);
    Ref<IDamageable> iface(go->AddComponent<Health>());
    Destroy(go);
    EXPECT_TRUE(ref);  // deferred to the next frame
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(iface);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(Objects, DestroyInsideAFrameWaitsForTheFrameEnd) {
    struct Destroyer : Behaviour {
        Ref<GameObject> target;
        bool sawAlive = false;
        void Update() override {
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
    EXPECT_EQ(h->head->gameObject()->transform()->parent(), copy->transform());
    EXPECT_EQ(h->outside.get(), outside);
    EXPECT_NEAR(h->head->position().x, 5.f, 1e-5f);
    EXPECT_NEAR(h->head->position().z, 2.f, 1e-5f);
    h->hp = 1;
    EXPECT_EQ(prefab->GetComponent<Health>()->hp, 42);  // a real copy
    EXPECT_EQ(GameObject::Find("Wolf/Head"), h->head->gameObject());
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
    EXPECT_EQ(FindObjectsOfType<Transform>(true).size(), 1u);
}

TEST_F(Objects, ChangingChildrenDuringIterationIsSafe) {
    struct Spawner : Behaviour {
        void Update() override {
            // Adds and removes children and components of its own object every frame.
            auto* c = GameObject::Create("kid");
            c->transform()->SetParent(transform());
            if (transform()->childCount() > 3) Destroy(transform()->GetChild(0)->gameObject());
            gameObject()->AddComponent<Health>();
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
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_FALSE(log.errors.empty());
}

}  // namespace
