#pragma once
#include <memory>

#include "engine/core/Subsystem.h"

namespace engine {

struct NavMeshSystemImpl;

// The navigation mesh, its queries and the crowd of agents of one engine; made on demand.
// Agents move in OnAfterUpdate.
class NavMeshSystem : public Subsystem {
public:
    NavMeshSystem();
    ~NavMeshSystem() override;
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;

    void OnAfterUpdate(float dt, float unscaledDt) override;

    int agentCount() const;
    int agentsOnMesh() const;
    NavMeshSystemImpl& impl() { return *impl_; }

private:
    std::unique_ptr<NavMeshSystemImpl> impl_;
};

}  // namespace engine
