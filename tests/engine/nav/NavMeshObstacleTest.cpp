// Bodies the crowd keeps out of, and agents that end up on top of each other.
#include "NavFixture.h"
#include "engine/nav/NavMeshObstacle.h"

using namespace engine;

namespace enginetest {
namespace {

class NavMeshObstacleTest : public NavTest {
protected:
    void SetUp() override { BuildField(false); }

    NavMeshObstacle* Obstacle(Vector3 at, float radius) {
        auto* go = GameObject::Create("Body");
        go->transform()->SetPosition(at);
        auto* o = go->AddComponent<NavMeshObstacle>();
        o->radius = radius;
        o->center = Vector3(0.f, 0.5f, 0.f);
        o->height = 1.f;
        return o;
    }
    static float Flat(const Vector3& a, const Vector3& b) {
        return glm::length(Vector3(a.x - b.x, 0.f, a.z - b.z));
    }
};

TEST_F(NavMeshObstacleTest, AnAgentHeadingForTheCentreWaitsAtTheEdgeAndIsPushedAsTheBodyComes) {
    NavMeshObstacle* body = Obstacle(Vector3(5.f, 0.f, 0.f), 0.5f);
    NavMeshAgent* agent = Agent("Wolf", Vector3(-5.f, 0.f, 0.f));
    agent->radius = 0.4f;
    const float apart = 0.9f;
    ASSERT_TRUE(agent->SetDestination(body->transform()->position()));
    float closest = 1e9f;
    for (int i = 0; i < 400; ++i) {
        Step(kDt);
        closest = std::min(closest, Flat(agent->transform()->position(), body->transform()->position()));
    }
    EXPECT_GE(closest, apart - 0.01f);
    EXPECT_LT(closest, apart + 0.1f);  // it got there, it was not kept far away
    // The body walks through the agent's place, the agent keeps out of it all the way.
    for (int i = 0; i < 200; ++i) {
        body->transform()->SetPosition(body->transform()->position() - Vector3(kDt * 2.f, 0.f, 0.f));
        Step(kDt);
        ASSERT_GE(Flat(agent->transform()->position(), body->transform()->position()), apart - 0.01f)
            << "frame " << i;
    }
    // Switched off, it no longer pushes: the agent walks to where the body stands.
    body->pushAgents = false;
    agent->SetDestination(body->transform()->position());
    StepUntil([&] { return Flat(agent->transform()->position(), body->transform()->position()) < 0.3f; },
              300);
    EXPECT_LT(Flat(agent->transform()->position(), body->transform()->position()), 0.3f);
}

TEST_F(NavMeshObstacleTest, AnObstacleOverheadOrOnTheAgentsOwnObjectPushesNobody) {
    // A bridge deck over an agent, and an animal that is both an agent and a body.
    NavMeshObstacle* high = Obstacle(Vector3(0.f, 3.f, 0.f), 1.f);
    NavMeshAgent* under = Agent("Under", Vector3(0.2f, 0.f, 0.f));
    NavMeshObstacle* own = Obstacle(Vector3(6.f, 0.f, 6.f), 1.f);
    NavMeshAgent* self = own->gameObject()->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(under->isOnNavMesh());
    ASSERT_TRUE(self->isOnNavMesh());
    StepFrames(20, kDt);
    EXPECT_LT(Flat(under->transform()->position(), Vector3(0.2f, 0.f, 0.f)), 0.01f);
    EXPECT_LT(Flat(self->transform()->position(), Vector3(6.f, 0.f, 6.f)), 0.01f);
    // Brought down to the agent's level, the deck does push.
    high->transform()->SetPosition(Vector3(0.f, 0.f, 0.f));
    StepFrames(2, kDt);
    EXPECT_GE(Flat(under->transform()->position(), Vector3(0.f)), 1.f + under->radius - 0.01f);
}

TEST_F(NavMeshObstacleTest, AgentsPutOnTheSameSpotOrPushedTogetherSeparate) {
    struct Case {
        const char* what;
        Vector3 a, b, c;
    } cases[] = {
        {"stacked", Vector3(3.f, 0.f, 3.f), Vector3(3.f, 0.f, 3.f), Vector3(3.f, 0.f, 3.f)},
        {"overlapping", Vector3(-3.f, 0.f, 2.f), Vector3(-2.7f, 0.f, 2.f), Vector3(-2.85f, 0.f, 2.2f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent* agents[] = {Agent("A", c.a), Agent("B", c.b), Agent("C", c.c)};
        StepFrames(60, kDt);
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                EXPECT_GE(Flat(agents[i]->transform()->position(), agents[j]->transform()->position()),
                          agents[i]->radius + agents[j]->radius - 0.05f)
                    << i << " and " << j;
        for (NavMeshAgent* a : agents) Destroy(a->gameObject());
        Step(kDt);
    }
}

}  // namespace
}  // namespace enginetest
