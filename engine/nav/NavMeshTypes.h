#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How the navigation mesh is made from the scene's static geometry. Lengths in metres,
// angles in degrees. The defaults suit mid-sized animals on an open terrain.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   // walls and drops are kept this far away
    float agentHeight = 2.f;    // clearance needed under overhangs
    float agentClimb = 0.6f;    // highest step walked up or down
    float agentSlope = 45.f;    // steepest walkable slope
    float cellSize = 0.5f;      // horizontal voxel size: finer is slower to build
    float cellHeight = 0.2f;    // vertical voxel size
    int tileSize = 64;          // cells along a tile's side
    float minRegionArea = 4.f;  // islands smaller than this (m²) are dropped
    float maxEdgeLength = 12.f;
    float maxSimplificationError = 1.3f;  // cells
    float detailSampleDistance = 6.f;     // cells; 0 keeps only the polygon heights
    float detailSampleMaxError = 1.f;     // cells of height
    // When size > 0, only this world box is built; otherwise the box around every source.
    Vector3 boundsCenter{0.f};
    Vector3 boundsSize{0.f};
};

enum class NavMeshBuildSourceShape {
    Mesh,         // triangles (vertices + indices) in the source's local space
    Terrain,      // height samples like TerrainCollider (rotation of the transform is ignored)
    Box,          // a solid box of size centred on the source's origin
    ModifierBox,  // not geometry: gives the walkable surface inside the box its area
};

// One piece of geometry for a build, in world space through transform.
struct NavMeshBuildSource {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Mesh;
    Matrix4x4 transform{1.f};  // local to world
    // Area of the walkable surface it makes (0..15). Area 1 ("Not Walkable") makes an obstacle.
    int area = 0;
    Vector3 size{1.f};  // Box, ModifierBox: full edge lengths
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    int width = 0, depth = 0;    // Terrain samples along +X and +Z
    Vector2 spacing{1.f};        // Terrain sample spacing along X and Z
    std::vector<float> heights;  // Terrain: heights[z * width + x]
};

struct NavMeshBuildReport {
    bool ok = false;
    std::string error;  // what was wrong, naming the setting or source
    int tiles = 0;      // tiles holding any polygon
    int polygons = 0;
    float seconds = 0.f;
};

// The nearest point of the mesh found by SamplePosition.
struct NavMeshHit {
    Vector3 position{0.f};
    Vector3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;
    int mask = 0;  // the area bit of the polygon found (1 << area)
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance,
    LowQualityObstacleAvoidance,
    MedQualityObstacleAvoidance,
    GoodQualityObstacleAvoidance,
    HighQualityObstacleAvoidance,
};

}  // namespace engine
