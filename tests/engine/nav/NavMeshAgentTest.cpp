#include "NavFixture.h"
#include "engine/nav/NavMeshSystemImpl.h"

using namespace engine;

namespace enginetest {
namespace {

class NavMeshAgentTest : public NavTest {
protected:
    void SetUp() override { BuildField(); }
};

TEST_F(NavMeshAgentTest, AgentWalksAroundTheWallAndStopsAtTheStoppingDistance) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
    } cases[] = {{0.f, true}, {2.f, true}, {2.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stopping " << c.stoppingDistance << " braking " << c.autoBraking);
        NavMeshAgent* agent = Agent("Deer", Vector3(-8.f, 0.f, 0.f));
        agent->stoppingDistance = c.stoppingDistance;
        agent->autoBraking = c.autoBraking;
        ASSERT_TRUE(agent->isOnNavMesh());
        EXPECT_EQ(agent->remainingDistance(), 0.f);  // nowhere to go yet
        const Vector3 goal(8.f, 0.f, 0.f);
        ASSERT_TRUE(agent->SetDestination(goal));
        EXPECT_EQ(agent->destination(), goal);
        EXPECT_TRUE(agent->pathPending());
        Step(kDt);
        EXPECT_FALSE(agent->pathPending());
        EXPECT_TRUE(agent->hasPath());
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
        const float start = agent->remainingDistance();
        EXPECT_GT(start, 2.f * std::sqrt(64.f + 144.f) - 1.f);  // the way round, not the 16 m straight line

        float lowest = start;
        int frames = StepUntil([&] {
            lowest = std::min(lowest, agent->remainingDistance());
            return agent->remainingDistance() <= c.stoppingDistance + 0.05f &&
                   glm::length(agent->velocity()) < 0.05f;
        });
        ASSERT_LT(frames, 2000);
        // At 3.5 m/s the 29 m round the wall take about 8.5 s.
        EXPECT_GT(frames * kDt, 7.f);
        StepUntil([] { return false; }, 50);  // and it stays put
        float left = agent->remainingDistance();
        EXPECT_LE(left, c.stoppingDistance + 0.05f);
        EXPECT_GE(left, c.stoppingDistance - (c.autoBraking ? 0.3f : 1.f));
        EXPECT_NEAR(Vec3::Distance(agent->transform()->position(), goal), left, 0.1f);
        EXPECT_NEAR(agent->transform()->position().y, 0.f, 0.05f);
        // It turned to face the way it walked.
        EXPECT_GT(Quat::Angle(agent->transform()->rotation(), Quat::identity()), 10.f);
        Destroy(agent->gameObject());
        Step(kDt);
    }
}

TEST_F(NavMeshAgentTest, WarpOffAndBackOntoTheMesh) {
    LogCapture log;
    NavMeshAgent* agent = Agent("Fox", Vector3(-5.f, 0.f, -5.f));
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->Warp(Vector3(500.f, 0.f, 500.f)));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform()->position(), Vector3(500.f, 0.f, 500.f));
    EXPECT_FALSE(agent->SetDestination(Vector3(5.f, 0.f, 5.f)));
    EXPECT_FALSE(agent->SetDestination(Vector3(5.f, 0.f, 5.f)));
    EXPECT_EQ(log.lines.size(), 1u);  // warned once, not every call
    EXPECT_TRUE(log.Contains("Fox"));
    EXPECT_EQ(agent->remainingDistance(), 0.f);
    StepUntil([] { return false; }, 20);
    EXPECT_EQ(agent->transform()->position(), Vector3(500.f, 0.f, 500.f));  // stays off, unmoved

    // Back from above (a teleport drops it onto the ground below).
    EXPECT_TRUE(agent->Warp(Vector3(-5.f, 3.f, 5.f)));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform()->position().y, 0.f, 0.05f);
    ASSERT_TRUE(agent->SetDestination(Vector3(-5.f, 0.f, 10.f)));
    StepUntil([&] { return agent->hasPath() && agent->remainingDistance() < 0.1f; });
    EXPECT_NEAR(agent->transform()->position().z, 10.f, 0.15f);
}

TEST_F(NavMeshAgentTest, StopHoldsTheAgentOnItsPathAndResumeFinishesIt) {
    NavMeshAgent* agent = Agent("Boar", Vector3(-10.f, 0.f, -15.f));
    ASSERT_TRUE(agent->SetDestination(Vector3(-10.f, 0.f, 15.f)));
    StepUntil([] { return false; }, 100);  // two seconds: about 7 m along
    float before = agent->remainingDistance();
    EXPECT_NEAR(before, 30.f - 7.f, 1.f);

    agent->Stop();
    EXPECT_TRUE(agent->isStopped());
    StepUntil([] { return false; }, 50);  // it slows to a halt
    Vector3 held = agent->transform()->position();
    StepUntil([] { return false; }, 100);
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), held), 1e-3f);
    EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), before - 2.f);

    agent->Resume();
    int frames = StepUntil([&] { return agent->remainingDistance() < 0.1f; });
    EXPECT_LT(frames, 2000);
    EXPECT_NEAR(agent->transform()->position().z, 15.f, 0.15f);
}

TEST_F(NavMeshAgentTest, ActiveStateAndTransformMovesAreFollowed) {
    NavMeshAgent* agent = Agent("Hare", Vector3(-10.f, 0.f, 0.f));
    ASSERT_TRUE(agent->SetDestination(Vector3(-10.f, 0.f, 10.f)));
    Step(kDt);
    agent->gameObject()->SetActive(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    Vector3 parked = agent->transform()->position();
    StepUntil([] { return false; }, 50);
    EXPECT_EQ(agent->transform()->position(), parked);
    EXPECT_FALSE(agent->SetDestination(Vector3(0.f)));

    // A pooled animal handed out elsewhere: placed where its Transform is, no old path.
    agent->transform()->SetPosition(Vector3(10.f, 0.f, -10.f));
    agent->gameObject()->SetActive(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    StepUntil([] { return false; }, 10);
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), Vector3(10.f, 0.f, -10.f)), 0.05f);

    // Moved from code while walking, even across the wall: it carries on from the new place.
    ASSERT_TRUE(agent->SetDestination(Vector3(15.f, 0.f, -10.f)));
    Step(kDt);
    agent->transform()->SetPosition(Vector3(-3.f, 0.f, -10.f));
    Step(kDt);
    EXPECT_LT(agent->transform()->position().x, -2.8f);
    EXPECT_TRUE(agent->hasPath() || agent->pathPending());
    StepUntil([&] { return agent->remainingDistance() < 0.1f; });
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), Vector3(15.f, 0.f, -10.f)), 0.15f);
}

TEST_F(NavMeshAgentTest, SteeringOnlyAgentFollowsNextPositionAlongTheMesh) {
    NavMeshAgent* agent = Agent("Wolf", Vector3(-4.f, 0.f, 0.f));
    agent->updatePosition = false;
    ASSERT_TRUE(agent->SetDestination(Vector3(-4.f, 0.f, 10.f)));
    StepUntil([] { return false; }, 25);
    EXPECT_EQ(agent->transform()->position(), Vector3(-4.f, 0.f, 0.f));  // the object is someone else's
    EXPECT_GT(agent->nextPosition().z, 1.f);
    EXPECT_GT(agent->desiredVelocity().z, 1.f);
    // The animal moved itself towards the wall: the agent slides after it but not through.
    Vector3 at = agent->nextPosition();
    agent->SetNextPosition(Vector3(0.f, 0.f, at.z));
    EXPECT_NEAR(agent->nextPosition().x, -1.f - settings.agentRadius, 0.3f);
    EXPECT_NEAR(agent->nextPosition().z, at.z, 0.1f);
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, AgentsMadeBeforeTheMeshArePlacedWhenItIsBuiltAndTheCrowdGrows) {
    NavMesh::RemoveAllNavMeshData();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i)
        agents.push_back(Agent("Ant", Vector3(-18.f + (i % 10) * 1.5f, 0.f, -18.f + (i / 10) * 1.5f)));
    for (auto* a : agents) EXPECT_FALSE(a->isOnNavMesh());
    ASSERT_TRUE(NavMesh::Build(settings, NavMesh::CollectSources()).ok);
    int on = 0;
    for (auto* a : agents) on += a->isOnNavMesh();
    EXPECT_EQ(on, 100);
    EXPECT_EQ(engine_.GetSubsystem<NavMeshSystem>().agentsOnMesh(), 100);
    for (auto* a : agents) a->SetDestination(Vector3(15.f, 0.f, 15.f));
    StepUntil([] { return false; }, 100);
    for (auto* a : agents) EXPECT_TRUE(a->hasPath());
}

TEST_F(NavMeshAgentTest, PausedGameFreezesAgents) {
    NavMeshAgent* agent = Agent("Owl", Vector3(-10.f, 0.f, 0.f));
    ASSERT_TRUE(agent->SetDestination(Vector3(-10.f, 0.f, 10.f)));
    Step(kDt);
    Time::timeScale = 0.f;
    Vector3 at = agent->transform()->position();
    StepUntil([] { return false; }, 50);
    EXPECT_EQ(agent->transform()->position(), at);
    Time::timeScale = 1.f;
    StepUntil([] { return false; }, 10);
    EXPECT_GT(agent->transform()->position().z, at.z + 0.1f);
}

// Far from the detail centre agents keep apart without avoidance sampling; near it, and as soon as
// nobody sets the centre any more, they steer with full care again.
TEST_F(NavMeshAgentTest, AvoidanceSamplingIsDroppedOnlyFarFromALiveDetailCentre) {
    // The centre at (-10, -5) with a 20 m radius: one agent in its inner half, one in its outer
    // half (stepping every other frame, steering by separation only) and one beyond it.
    NavMeshAgent* nearAgent = Agent("Near", Vector3(-10.f, 0.f, -10.f));
    NavMeshAgent* middleAgent = Agent("Middle", Vector3(-10.f, 0.f, 8.f));
    NavMeshAgent* farAgent = Agent("Far", Vector3(-10.f, 0.f, 18.f));
    ASSERT_TRUE(nearAgent->SetDestination(Vector3(-12.f, 0.f, -12.f)));
    ASSERT_TRUE(middleAgent->SetDestination(Vector3(-15.f, 0.f, 10.f)));
    ASSERT_TRUE(farAgent->SetDestination(Vector3(-15.f, 0.f, 18.f)));
    NavMeshSystemImpl& nav = engine_.GetSubsystem<NavMeshSystem>().impl();
    auto avoids = [&](NavMeshAgent* a) {
        return (nav.Crowd(*a)->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
    };
    for (int i = 0; i < 5; ++i) {
        NavMesh::SetDetailCentre(Vector3(-10.f, 50.f, -5.f), 20.f);  // height does not count
        Step(kDt);
    }
    EXPECT_TRUE(avoids(nearAgent));
    EXPECT_EQ(nearAgent->stepStride(), 1);
    EXPECT_FALSE(avoids(middleAgent));
    EXPECT_EQ(middleAgent->stepStride(), 2);  // every other frame
    EXPECT_FALSE(avoids(farAgent));
    EXPECT_GT(std::abs(farAgent->velocity().x), 0.1f);  // still walking its path
    // No centre set for a while: everyone samples again.
    StepUntil([] { return false; }, 3);
    EXPECT_TRUE(avoids(nearAgent));
    EXPECT_TRUE(avoids(middleAgent));
    EXPECT_TRUE(avoids(farAgent));
}

// Far agents take one crowd step every few frames, each that many frames long: they move in jumps
// but keep the pace of a near agent on the same walk, read back their true speed, and walk every
// frame again once the centre comes near.
TEST_F(NavMeshAgentTest, FarAgentsStepInTurnsAtTheirTruePace) {
    NavMeshAgent* nearAgent = Agent("Near", Vector3(-8.f, 0.f, -16.f));
    NavMeshAgent* farAgent = Agent("Far", Vector3(-8.f, 0.f, 16.f));
    for (NavMeshAgent* a : {nearAgent, farAgent}) a->stoppingDistance = 0.5f;
    ASSERT_TRUE(nearAgent->SetDestination(Vector3(8.f, 0.f, -16.f)));
    ASSERT_TRUE(farAgent->SetDestination(Vector3(8.f, 0.f, 16.f)));
    const Vector3 centre(0.f, 0.f, -16.f);
    int nearFrames = -1, farFrames = -1, farStill = 0, nearStill = 0;
    std::uint32_t nearSteps = 0, farSteps = 0;
    float fastest = 0.f;
    for (int f = 0; f < 400 && (nearFrames < 0 || farFrames < 0); ++f) {
        const Vector3 nearAt = nearAgent->transform()->position(), farAt = farAgent->transform()->position();
        NavMesh::SetDetailCentre(centre, 20.f);
        if (f == 20) nearSteps = nearAgent->stepCount(), farSteps = farAgent->stepCount();
        Step(kDt);
        if (f > 20 && f < 120) {
            farStill += farAgent->transform()->position() == farAt;
            nearStill += nearAgent->transform()->position() == nearAt;
        }
        if (f == 99) {
            // Their step counts tell the same: every frame near, one in four far.
            EXPECT_EQ(nearAgent->stepCount() - nearSteps, 80u);
            EXPECT_NEAR(static_cast<double>(farAgent->stepCount() - farSteps), 20.0, 1.0);
            EXPECT_EQ(nearAgent->stepStride(), 1);
            EXPECT_EQ(farAgent->stepStride(), 4);
        }
        fastest = std::max(fastest, glm::length(farAgent->velocity()));
        if (nearFrames < 0 && nearAgent->remainingDistance() <= 0.55f) nearFrames = f;
        if (farFrames < 0 && farAgent->remainingDistance() <= 0.55f) farFrames = f;
    }
    ASSERT_GT(nearFrames, 0);
    ASSERT_GT(farFrames, 0);
    EXPECT_EQ(nearStill, 0);
    EXPECT_GT(farStill, 50);  // most frames
    EXPECT_NEAR(farFrames, nearFrames, 12);
    EXPECT_LE(fastest, farAgent->speed + 0.01f);
    EXPECT_GT(fastest, farAgent->speed * 0.9f);

    // The centre comes to it while it walks back: every frame again, no burst of speed.
    ASSERT_TRUE(farAgent->SetDestination(Vector3(-8.f, 0.f, 16.f)));
    fastest = 0.f;
    int still = 0;
    for (int f = 0; f < 60; ++f) {
        const Vector3 at = farAgent->transform()->position();
        NavMesh::SetDetailCentre(f < 30 ? centre : Vector3(0.f, 0.f, 16.f), 20.f);
        Step(kDt);
        if (f > 35) still += farAgent->transform()->position() == at;
        fastest = std::max(fastest, glm::length(farAgent->velocity()));
        // At most one far step (four frames) at walking pace.
        EXPECT_LE(Vec3::Distance(farAgent->transform()->position(), at), farAgent->speed * kDt * 4.f + 0.01f);
    }
    EXPECT_EQ(still, 0);
    EXPECT_LE(fastest, farAgent->speed + 0.01f);

    // Slow frames are long enough steps already: far away it walks every one of them.
    ASSERT_TRUE(farAgent->SetDestination(Vector3(8.f, 0.f, 16.f)));
    still = 0;
    for (int f = 0; f < 12; ++f) {
        const Vector3 at = farAgent->transform()->position();
        NavMesh::SetDetailCentre(centre, 20.f);
        Step(0.125f);
        if (f > 2) still += farAgent->transform()->position() == at;
    }
    EXPECT_EQ(still, 0);
}

}  // namespace
}  // namespace enginetest
