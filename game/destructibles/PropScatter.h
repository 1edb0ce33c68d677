#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "game/destructibles/DestructiblePrefabs.h"

namespace Mossgrove::Game {

// Where the open world's breakaway props stand, by rules rather than by hand: a small yard of
// fences, crates and baskets near where the player starts, baskets and stumps along the banks of
// the river, and stumps at the edge of the woods. Every prop stands on dry ground no steeper than
// maxSlope, clear of the trees and rocks and of each other. Pure: the same input gives the same
// props, so a restart finds them where they were.
struct PropScatter {
    struct Ground {
        std::function<float(float x, float z)> heightAt;
        std::function<float(float x, float z)> slopeAt;  // degrees
        std::function<bool(float x, float z)> wet;
        std::function<bool(float x, float z)> inside;  // on the map, off its rim
    };
    struct Desc {
        engine::Vector3 home{0.f};      // where the player starts
        engine::Vector3 awayFrom{0.f};  // what the player first looks at (the lake): the yard is to its side
        std::vector<engine::Vector3> path;       // a line to line with props (the river)
        std::vector<engine::Vector3> obstacles;  // trees and rocks
        std::vector<engine::Vector3> woods;      // trees whose edges get stumps
        float maxSlope = 14.f;                   // degrees
        float clearance = 1.6f;                  // units from any obstacle
        float spacing = 2.2f;                    // units between props (fence sections excepted)
        float pathOffset = 7.f;                  // units off the path to the side
        // Each prop is a draw of its own: a handful is enough to come across.
        int yardGoods = 4;
        int pathProps = 4;
        int woodStumps = 4;
        std::uint32_t seed = 1;
    };
    struct Placement {
        DestructiblePrefabs::Kind kind;
        engine::Vector3 position;
        float yaw = 0.f;  // degrees
    };

    static std::vector<Placement> Plan(const Desc& desc, const Ground& ground);
};

}  // namespace Mossgrove::Game
