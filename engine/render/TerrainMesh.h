#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Heightfield.h"
#include "engine/render/Mesh.h"

namespace engine {

// How the ground is painted: vertex colours by height above the water and by slope.
struct TerrainColors {
    float waterLevel = 0.f;   // world height of the water surface
    float sandBand = 1.2f;    // world units of beach above the water
    float snowHeight = 1e9f;  // world height where snow starts
    float rockSlope = 0.72f;  // ground whose normal's y is below this is rock
    Color sand{0.78f, 0.72f, 0.52f};
    Color grass{0.30f, 0.50f, 0.19f};
    Color grassDry{0.50f, 0.54f, 0.26f};
    Color rock{0.46f, 0.43f, 0.40f};
    Color snow{0.94f, 0.95f, 0.97f};
    Color underwater{0.42f, 0.40f, 0.30f};
};

// Ground meshes from a heightfield. Normals come from the field itself, so neighbouring chunks
// meet without seams.
struct TerrainMesh {
    // Cells [i0, i1) × [j0, j1) of the field (clamped), every step-th sample; UVs are world
    // X, Z / uvScale. A skirt (world units) hangs a strip down from every edge, hiding the gaps
    // where a coarser neighbour meets this chunk.
    static MeshPtr Build(const Heightfield& field, const TerrainColors& colors, int i0, int j0, int i1,
                         int j1, int step = 1, float skirt = 0.f, float uvScale = 4.f);
    static MeshPtr Build(const Heightfield& field, const TerrainColors& colors) {
        return Build(field, colors, 0, 0, field.samplesX - 1, field.samplesZ - 1);
    }
    // The whole field cut into square chunks of chunkCells cells (each one draw, culled alone).
    static std::vector<MeshPtr> BuildChunks(const Heightfield& field, const TerrainColors& colors,
                                            int chunkCells = 32, int step = 1, float skirt = 0.f);
    static Color ColorAt(const TerrainColors& colors, const Vector3& position, const Vector3& normal);
};

}  // namespace engine
