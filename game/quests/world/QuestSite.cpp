/*
 * Finds places for a quest's objects around its giver. Choose turns the whole layout to one
 * heading after another, lets Find look for a reachable point near each spot, and keeps the best
 * scoring set with its heading. Spot and Raw read that result, so Choose has to run before them.
 * Without navigation mesh data each spot counts as reachable and is simply put on the ground.
 */
#include "game/quests/world/QuestSite.h"

#include <cmath>

#include "engine//nav/NavMesh.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace Mossgrove::Quests {

using engine::Vector2;
using engine::Vector3;

QuestSite::QuestSite(const Vector3& giver, const Vector3& ahead, int sightMask)
    : giver_(Ground(giver)), sightMask_(sightMask) {
    // An ahead with almost no horizontal length has no direction, so the heading stays 0, which is
    // +z. Otherwise the angle grows from +z towards +x: (1, 0, 0) gives 90 degrees.
    if (ahead.x * ahead.x + ahead.z * ahead.z > 1e-6f)
        aheadDegrees_ = std::atan2(ahead.x, ahead.z) * engine::Mathf::Rad2Deg;
    headingDegrees_ = aheadDegrees_;
}

// Keeps the giver's height, so callers still have to ground the result. Offset (0, 5) at 90
// degrees lands 5 m along +x.
Vector3 QuestSite::Turn(const Vector2& offset, float degrees) const {
    const float rad = degrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    // +z ahead, +x to the right, clockwise seen from above like the compass.
    return giver_ + Vector3(offset.x * c + offset.y * s, 0.f, -offset.x * s + offset.y * c);
}

Vector3 QuestSite::Raw(const Vector2& offset) const {
    return Ground(Turn(offset, headingDegrees_));
}

Vector3 QuestSite::Ground(const Vector3& p) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::hasData() && engine::NavMesh::SamplePosition(p, hit, 30.f)) {
        // The sample may lie up to 30 m away in any direction. It is taken only when almost
        // straight above or below p; otherwise grounding would move the point sideways.
        if (std::fabs(hit.position.x - p.x) < 0.5f && std::fabs(hit.position.z - p.z) < 0.5f)
            return hit.position;
    }
    engine::RaycastHit ground;
    // Starts 60 m above p, so higher ground is found too, and ends 140 m below it.
    if (engine::Physics::Raycast(Vector3(p.x, p.y + 60.f, p.z), Vector3(0.f, -1.f, 0.f), ground, 200.f,
                                 engine::Physics::AllLayers, engine::QueryTriggerInteraction::Ignore))
        return ground.point;
    return p;
}

bool QuestSite::Reachable(const Vector3& from, const Vector3& to) {
    if (!engine::NavMesh::hasData()) return true;
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path)) return false;
    if (path.status != engine::NavMeshPathStatus::PathComplete || path.corners.empty()) return false;
    const Vector3 end = path.corners.back();
    // Even a complete path counts only if its last corner is within 1 m of the target on x and z;
    // height is not compared.
    return std::fabs(end.x - to.x) < 1.f && std::fabs(end.z - to.z) < 1.f;
}

bool QuestSite::Find(const Vector3& wish, Vector3& out) const {
    if (!engine::NavMesh::hasData()) {
        out = Ground(wish);
        return true;
    }
    auto tryAt = [&](const Vector3& p) {
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(p, hit, SNAP_DISTANCE)) return false;
        if (!Reachable(giver_, hit.position)) return false;
        out = hit.position;
        return true;
    };
    const Vector3 ground = Ground(wish);
    if (tryAt(ground)) return true;
    // Rings of 3, 6, 9 and 12 m, since 15 exceeds SEARCH_RADIUS. With the wish itself that makes
    // at most 33 tries, nearest ring first.
    for (float r = 3.f; r <= SEARCH_RADIUS; r += 3.f)
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 45.f * engine::Mathf::Deg2Rad;
            if (tryAt(Ground(wish + Vector3(std::sin(a) * r, 0.f, std::cos(a) * r)))) return true;
        }
    out = ground;
    return false;
}

bool QuestSite::InSight(const Vector3& p) const {
    if (sightMask_ == 0) return true;
    engine::RaycastHit hit;
    // Both ends are lifted, here and at the spot, so that the line does not run along the ground
    // itself.
    const Vector3 eye = giver_ + Vector3(0.f, 2.2f, 0.f);
    return !engine::Physics::Linecast(eye, p + Vector3(0.f, 0.8f, 0.f), hit, sightMask_,
                                      engine::QueryTriggerInteraction::Ignore);
}

bool QuestSite::Choose(const std::vector<Vector2>& layout, int seen) {
    int bestScore = -1;
    std::vector<Vector3> best;
    float bestHeading = aheadDegrees_;
    for (int h = 0; h < HEADINGS; ++h) {
        const float degrees = aheadDegrees_ + static_cast<float>(h) * 360.f / HEADINGS;
        std::vector<Vector3> spots;
        int score = 0;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            Vector3 at;
            const bool ok = Find(Turn(layout[i], degrees), at);
            // Reaching every spot matters most; being seen from the giver breaks ties.
            score += ok ? 4 : 0;
            if (ok && static_cast<int>(i) < seen && InSight(at)) score += 1;
            // Find fills `at` even when it fails, so this list keeps one entry per layout index,
            // which Spot relies on.
            spots.push_back(at);
        }
        // Strictly greater, so a tie keeps the heading tried earlier, starting with the one ahead.
        if (score > bestScore) {
            bestScore = score;
            best = std::move(spots);
            bestHeading = degrees;
        }
        // Stops at the highest possible score: 6 spots with 2 to be seen give 6 * 4 + 2 = 26.
        if (bestScore ==
            static_cast<int>(layout.size()) * 4 + std::min<int>(seen, static_cast<int>(layout.size())))
            break;
    }
    spots_ = std::move(best);
    headingDegrees_ = bestHeading;
    return bestScore >= static_cast<int>(layout.size()) * 4;
}

// An index past the end of the layout gives the giver's position.
Vector3 QuestSite::Spot(std::size_t i) const {
    return i < spots_.size() ? spots_[i] : giver_;
}

}  // namespace Mossgrove::Quests
