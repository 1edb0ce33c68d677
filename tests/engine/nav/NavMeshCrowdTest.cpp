#include <map>

#include "NavFixture.h"
#include "engine/nav/NavMeshSystemImpl.h"

using namespace engine;

namespace enginetest {
namespace {

class NavMeshCrowdTest : public NavTest {
protected:
    NavMeshSystemImpl& nav() { return engine_.GetSubsystem<NavMeshSystem>().impl(); }
    // Agents on a grid of rows across the field's west half, each bound for the east half: made
    // row by row, so their crowd slots run along the rows, not in the order a sort puts them.
    std::vector<NavMeshAgent*> Herd(int rows, int columns, float spacing, float z0 = -15.f) {
        std::vector<NavMeshAgent*> herd;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                NavMeshAgent* a = Agent("Deer", Vector3(-18.f + c * spacing, 0.f, z0 + r * spacing));
                EXPECT_TRUE(a->SetDestination(a->transform()->position() + Vector3(20.f, 0.f, 0.f)));
                herd.push_back(a);
            }
        return herd;
    }
};

// What anybody can read of an agent, and who its crowd neighbours are.
struct Seen {
    Vector3 next, velocity, desired, steering;
    float remaining;
    bool hasPath;
    std::vector<Vector3> corners;
    std::vector<const NavMeshAgent*> neighbours;
    bool operator==(const Seen&) const = default;
};

TEST_F(NavMeshCrowdTest, SortingTheCrowdSlotsChangesNothingAnAgentShows) {
    BuildField(false);
    std::vector<NavMeshAgent*> herd = Herd(6, 8, 1.6f);
    StepUntil([] { return false; }, 30);  // paths found, everyone walking among neighbours
    auto look = [&] {
        std::map<const dtCrowdAgent*, const NavMeshAgent*> bySlot;
        for (const NavMeshAgent* a : herd) bySlot[nav().Crowd(*a)] = a;
        std::vector<Seen> seen;
        for (const NavMeshAgent* a : herd) {
            const dtCrowdAgent* ag = nav().Crowd(*a);
            Seen s{a->nextPosition(),      a->velocity(), a->desiredVelocity(), a->steeringTarget(),
                   a->remainingDistance(), a->hasPath(),  a->path().corners,    {}};
            for (int j = 0; j < ag->nneis; ++j)
                s.neighbours.push_back(bySlot.at(nav().crowd->getAgent(ag->neis[j].idx)));
            seen.push_back(s);
        }
        return seen;
    };
    const std::vector<Seen> before = look();
    std::vector<const dtCrowdAgent*> slots;
    for (const NavMeshAgent* a : herd) slots.push_back(nav().Crowd(*a));
    int withNeighbours = 0;
    for (const Seen& s : before) withNeighbours += !s.neighbours.empty();
    EXPECT_GT(withNeighbours, 40);

    nav().SortSlots();
    int moved = 0;
    for (std::size_t i = 0; i < herd.size(); ++i) moved += nav().Crowd(*herd[i]) != slots[i];
    EXPECT_GT(moved, 10);
    const std::vector<Seen> after = look();
    for (std::size_t i = 0; i < herd.size(); ++i) EXPECT_TRUE(after[i] == before[i]) << "agent " << i;

    // And they walk on from there towards where they were going.
    StepUntil([] { return false; }, 100);
    for (std::size_t i = 0; i < herd.size(); ++i)
        EXPECT_LT(herd[i]->remainingDistance(), before[i].remaining - 2.f) << "agent " << i;
}

// Far agents step one frame in four whatever slot the crowd's sorting gives them.
TEST_F(NavMeshCrowdTest, FarAgentsKeepTheirTurnsWhileTheirSlotsAreSorted) {
    BuildField();
    std::vector<NavMeshAgent*> herd = Herd(4, 8, 1.5f);
    std::vector<std::uint32_t> steps(herd.size());
    std::vector<int> last(herd.size(), -1);
    int irregular = 0, measured = 0;
    for (int f = 0; f < 240; ++f) {
        NavMesh::SetDetailCentre(Vector3(0.f, 0.f, 60.f), 10.f);
        Step(kDt);
        for (std::size_t i = 0; i < herd.size(); ++i) {
            if (herd[i]->stepCount() == steps[i]) continue;
            steps[i] = herd[i]->stepCount();
            if (f > 10 && last[i] >= 0) {
                ++measured;
                irregular += f - last[i] != 4;
            }
            last[i] = f;
        }
    }
    EXPECT_GT(measured, 1500);  // through four sorts
    EXPECT_EQ(irregular, 0);
}

// Far agents look for neighbours only just past touching and steer round nobody: two herds crossing
// each other's way still get where they go, without a jump.
TEST_F(NavMeshCrowdTest, FarHerdsCrossingEachOthersWayGetThroughWithoutJumps) {
    BuildField(false);
    std::vector<NavMeshAgent*> herd;
    // One herd bound east, one north, both in a loose line across the other's way.
    for (int i = 0; i < 24; ++i) {
        const float across = -6.f + (i % 12) * 1.1f + (i < 12 ? 0.f : 0.5f);
        const Vector3 from = i < 12 ? Vector3(-14.f, 0.f, across) : Vector3(across, 0.f, -14.f);
        const Vector3 to = i < 12 ? Vector3(14.f, 0.f, across) : Vector3(across, 0.f, 14.f);
        NavMeshAgent* a = Agent("Deer", from);
        EXPECT_TRUE(a->SetDestination(to));
        herd.push_back(a);
    }
    float longestStep = 0.f;
    int frames = 0;
    for (; frames < 1500; ++frames) {
        std::vector<Vector3> at;
        for (const NavMeshAgent* a : herd) at.push_back(a->transform()->position());
        NavMesh::SetDetailCentre(Vector3(0.f, 0.f, 80.f), 10.f);
        Step(kDt);
        bool arrived = true;
        for (std::size_t i = 0; i < herd.size(); ++i) {
            const Vector3 p = herd[i]->transform()->position();
            longestStep = std::max(longestStep, Vec3::Distance(p, at[i]));
            arrived &= herd[i]->remainingDistance() < 1.f;
        }
        if (arrived) break;
    }
    const NavMeshAgent& any = *herd[0];
    EXPECT_LT(frames, 1500);
    EXPECT_EQ(any.stepStride(), 4);
    EXPECT_LT(longestStep, any.speed * kDt * 4.f + any.radius);
}

}  // namespace
}  // namespace enginetest
