#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/GpuHandle.h"
#include "engine/render/Texture.h"

namespace engine {

// Up to four bones per vertex; weights sum to 1.
struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 1.f, weight1 = 0.f, weight2 = 0.f, weight3 = 0.f;
};

// One morph target: per-vertex offsets reached at full weight (100).
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices;
    std::vector<Vector3> deltaNormals;
};

// Triangle geometry in the mesh's own space. Setting the vertices first fixes the vertex count;
// every other per-vertex list must be empty or of that length. Every change bumps version(),
// which tells the device to upload again.
class Mesh {
public:
    std::string name;

    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    // The colours as bytes, made once per change (for code that streams vertices each frame).
    const std::vector<Color32>& colors32() const;
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    void SetBoneWeights(std::vector<BoneWeight> w);
    void SetBindposes(std::vector<Matrix4x4> b);

    // Submeshes: one index list each, drawn with the renderer's material of the same number.
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    // Indices must be below vertexCount() (checked: bad indices are dropped with a log line).
    void SetTriangles(std::vector<std::uint32_t> indices, int submesh = 0);
    const std::vector<std::uint32_t>& GetTriangles(int submesh = 0) const;
    // Every submesh's indices, in order.
    std::vector<std::uint32_t> triangles() const;
    int indexCount() const;

    void RecalculateNormals();  // area-weighted face normals, shared by vertices at the same index
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void Clear();

    // Morph targets in the order they were added.
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    void AddBlendShapeFrame(const std::string& shapeName, std::vector<Vector3> deltaVertices,
                            std::vector<Vector3> deltaNormals = {});
    const std::string& GetBlendShapeName(int index) const;
    int GetBlendShapeIndex(const std::string& shapeName) const;  // -1 when absent
    const BlendShape& GetBlendShape(int index) const {
        return blendShapes_.at(static_cast<std::size_t>(index));
    }
    void ClearBlendShapes();

    // Appends another mesh's vertices and triangles moved by m (static geometry merged into one
    // draw); its submeshes land in this mesh's submeshes of the same number.
    void Append(const Mesh& other, const Matrix4x4& m = Matrix4x4(1.f));

    std::uint64_t version() const { return version_; }
    GpuHandle& gpu() const { return gpu_; }

private:
    void Touch() { ++version_; }
    template <class T>
    bool CheckLength(const std::vector<T>& v, const char* what) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    std::vector<std::vector<std::uint32_t>> submeshes_{1};
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable GpuHandle gpu_;
    mutable std::vector<Color32> colors32_;
    mutable std::uint64_t colors32Version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
