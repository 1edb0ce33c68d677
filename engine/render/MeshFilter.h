#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr m) : sharedMesh(std::move(m)) {}
    MeshFilter(const MeshFilter& o) : Component(o), sharedMesh(o.sharedMesh) {}

    MeshPtr sharedMesh;
    // This filter's own copy of the mesh, made on first use (edits leave other users alone).
    MeshPtr mesh() {
        if (!ownCopy_) {
            sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
            ownCopy_ = true;
        }
        return sharedMesh;
    }

private:
    bool ownCopy_ = false;
};

}  // namespace engine
