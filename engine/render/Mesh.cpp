/*
 * Stores and edits a mesh's geometry while keeping its lists consistent with one another. The
 * positions decide the vertex count, so they go in first; normals, UVs, colours and bone weights
 * are then checked against that count, and triangle indices must lie below it. Per-vertex data of
 * the wrong length is logged and dropped, leaving the stored list as it was. Accepted edits raise
 * a version counter, which colors32() also uses to see when its byte copy is stale.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

// An empty list passes, which is how a caller removes an attribute.
template <class T>
bool Mesh::CheckLength(const std::vector<T>& v, const char* what) const {
    if (v.empty() || v.size() == vertices_.size()) return true;
    Debug::LogError(fmt::format("Mesh '{}': {} has {} entries for {} vertices; ignored", name, what, v.size(),
                                vertices_.size()));
    return false;
}

// With an unchanged vertex count the other lists survive, so positions can be moved without
// sending the rest again. The normals then still describe the old shape until they are set or
// recalculated.
void Mesh::SetVertices(std::vector<Vector3> v) {
    if (v.size() != vertices_.size()) {
        // A new vertex count invalidates everything indexed by vertex.
        normals_.clear();
        uv_.clear();
        colors_.clear();
        boneWeights_.clear();
        blendShapes_.clear();
        // Only the indices go: the number of submeshes stays. Bind poses also stay, as they are
        // not stored per vertex.
        for (auto& s : submeshes_) s.clear();
    }
    vertices_ = std::move(v);
    RecalculateBounds();
    Touch();
}

// The cache starts at version 0 and the mesh at 1, so the first call always fills it. A change to
// any list makes it stale, not just one to the colours. The returned list is refilled in place by
// the first call after a change.
const std::vector<Color32>& Mesh::colors32() const {
    if (colors32Version_ != version_) {
        colors32_.clear();
        colors32_.reserve(colors_.size());
        for (const Color& c : colors_) {
            // Clamping comes first because a float outside the byte's range has no defined
            // conversion. Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives
            // 255.5, cut to 255.
            auto b = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
            colors32_.push_back({b(c.r), b(c.g), b(c.b), b(c.a)});
        }
        colors32Version_ = version_;
    }
    return colors32_;
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    if (!CheckLength(n, "normals")) return;
    normals_ = std::move(n);
    Touch();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!CheckLength(uv, "uv")) return;
    uv_ = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
    if (!CheckLength(c, "colors")) return;
    colors_ = std::move(c);
    Touch();
}
void Mesh::SetBoneWeights(std::vector<BoneWeight> w) {
    if (!CheckLength(w, "boneWeights")) return;
    boneWeights_ = std::move(w);
    Touch();
}
void Mesh::SetBindposes(std::vector<Matrix4x4> b) {
    bindposes_ = std::move(b);
    Touch();
}

// At least one submesh remains, even for zero or a negative count. Shrinking discards the
// highest-numbered index lists; growing adds empty ones.
void Mesh::SetSubMeshCount(int count) {
    submeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    if (submesh < 0) {
        Debug::LogError(fmt::format("Mesh '{}': submesh {} does not exist", name, submesh));
        return;
    }
    // Submeshes can be filled in any order: setting number 2 on a new mesh leaves 0 and 1 empty.
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    if (indices.size() % 3 != 0) {
        Debug::LogError(
            fmt::format("Mesh '{}': {} indices is not a whole number of triangles", name, indices.size()));
        // Drops the incomplete last triangle: 8 indices become 6.
        indices.resize(indices.size() / 3 * 3);
    }
    // The whole list is tested before it is stored, so one bad index leaves the submesh's previous
    // triangles in place. With 4 vertices the highest valid index is 3.
    for (std::uint32_t i : indices) {
        if (i >= vertices_.size()) {
            Debug::LogError(
                fmt::format("Mesh '{}': index {} is out of range for {} vertices; triangles ignored", name, i,
                            vertices_.size()));
            return;
        }
    }
    submeshes_[static_cast<std::size_t>(submesh)] = std::move(indices);
    Touch();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    // A static empty list gives the returned reference something that outlives the call.
    static const std::vector<std::uint32_t> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return submeshes_[static_cast<std::size_t>(submesh)];
}

std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    all.reserve(static_cast<std::size_t>(indexCount()));
    for (auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

int Mesh::indexCount() const {
    std::size_t n = 0;
    for (auto& s : submeshes_) n += s.size();
    return static_cast<int>(n);
}

// Adds each triangle's cross product to its three corners, then normalises the sums. Corners that
// share an index blend into a smooth surface, while vertices duplicated at one position keep
// separate normals and so a hard edge.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3(0.f));
    for (auto& s : submeshes_) {
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3& a = vertices_[s[i]];
            const Vector3& b = vertices_[s[i + 1]];
            const Vector3& c = vertices_[s[i + 2]];
            // The order of the corners decides the side: (0,0,0), (0,0,1), (1,0,0) gives +Y.
            Vector3 face = glm::cross(b - a, c - a);  // length = twice the area: weights by area
            n[s[i]] += face;
            n[s[i + 1]] += face;
            n[s[i + 2]] += face;
        }
    }
    for (auto& v : n) v = Vec3::Normalized(v);
    normals_ = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values from 5 to 7 give 5..7,
    // not 0..7.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (auto& v : vertices_) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds_ = Bounds::FromMinMax(mn, mx);
}

// Leaves the name and one empty submesh. The version counts on instead of restarting, so a
// refilled mesh is never taken for its earlier state.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    boneWeights_.clear();
    bindposes_.clear();
    submeshes_.assign(1, {});
    blendShapes_.clear();
    bounds_ = Bounds();
    Touch();
}

void Mesh::AddBlendShapeFrame(const std::string& shapeName, std::vector<Vector3> deltaVertices,
                              std::vector<Vector3> deltaNormals) {
    // Names must be unique because lookup by name returns the first match.
    if (GetBlendShapeIndex(shapeName) >= 0) {
        Debug::LogError(fmt::format("Mesh '{}': blend shape '{}' already exists", name, shapeName));
        return;
    }
    // Normal offsets are optional, but when given they need one entry per vertex too.
    if (deltaVertices.size() != vertices_.size() ||
        (!deltaNormals.empty() && deltaNormals.size() != vertices_.size())) {
        Debug::LogError(fmt::format("Mesh '{}': blend shape '{}' has {} offsets for {} vertices; ignored",
                                    name, shapeName, deltaVertices.size(), vertices_.size()));
        return;
    }
    blendShapes_.push_back({shapeName, std::move(deltaVertices), std::move(deltaNormals)});
    Touch();
}

const std::string& Mesh::GetBlendShapeName(int index) const {
    static const std::string none;
    if (index < 0 || index >= blendShapeCount()) return none;
    return blendShapes_[static_cast<std::size_t>(index)].name;
}

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (std::size_t i = 0; i < blendShapes_.size(); ++i)
        if (blendShapes_[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

void Mesh::ClearBlendShapes() {
    blendShapes_.clear();
    Touch();
}

void Mesh::Append(const Mesh& o, const Matrix4x4& m) {
    // Taken before any vertex is added, this is the shift for the incoming indices: with 4
    // vertices here, index 2 of the other mesh becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // Fill lists one side lacks with defaults so both halves keep their attributes.
    auto grow = [&](auto& mine, const auto& theirs, auto fill, auto map) {
        if (mine.empty() && theirs.empty()) return;
        // Pads this mesh's half first, so the incoming entries line up with their vertices.
        // Joining 4 uncoloured vertices with 3 coloured ones gives 4 whites followed by the 3
        // colours.
        mine.resize(base, fill);
        for (std::size_t i = 0; i < o.vertices_.size(); ++i)
            mine.push_back(i < theirs.size() ? map(theirs[i]) : fill);
    };
    // The inverse transpose keeps normals perpendicular to their surface when m scales the axes
    // unequally.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    grow(normals_, o.normals_, Vector3(0, 1, 0), [&](const Vector3& n) { return Vec3::Normalized(nm * n); });
    grow(uv_, o.uv_, Vector2(0.f), [](const Vector2& u) { return u; });
    grow(colors_, o.colors_, Color::white(), [](const Color& c) { return c; });
    for (auto& v : o.vertices_) vertices_.push_back(Vector3(m * Vector4(v, 1.f)));
    if (submeshes_.size() < o.submeshes_.size()) submeshes_.resize(o.submeshes_.size());
    for (std::size_t s = 0; s < o.submeshes_.size(); ++s)
        for (std::uint32_t i : o.submeshes_[s]) submeshes_[s].push_back(base + i);
    // Both lists were sized for the old vertex count and are not merged, so they are dropped.
    blendShapes_.clear();
    boneWeights_.clear();
    RecalculateBounds();
    Touch();
}

}  // namespace engine
