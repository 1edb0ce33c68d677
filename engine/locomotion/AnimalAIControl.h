#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimalController;
class NavMeshAgent;
class Transform;

// Walks an animal after a target Transform over the navigation mesh. The NavMeshAgent (on the
// animal or a child) only plans and steers: it is kept at the animal every frame and never
// moves or turns anything itself (updatePosition and updateRotation are switched off); the
// AnimalController does the moving and animating. The destination follows the target every
// updateInterval seconds. The animal stops within the agent's stoppingDistance of the end of
// the path and sprints while more than runDistance is left; a stopped agent (Stop) halts it.
//
// Without a path (the agent off the mesh, no mesh there) nothing is steered: the animal is left
// to whoever else moves it.
class AnimalAIControl : public Behaviour {
public:
    Ref<Transform> target;
    float updateInterval = 0.25f;  // seconds between destination updates
    float runDistance = 8.f;       // m of path left above which the animal sprints (0: never)

    AnimalAIControl() = default;
    AnimalAIControl(const AnimalAIControl&) = default;

    void SetTarget(Transform* t);
    Transform* GetTarget() const { return target.get(); }
    // The animal stands within stopping distance of its target's last destination.
    bool targetReached() const { return arrived_; }
    NavMeshAgent* agent() const { return agent_.get(); }
    AnimalController* animal() const { return animal_.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    void FindParts();
    void Halt();

    Ref<AnimalController> animal_;
    Ref<NavMeshAgent> agent_;
    float sinceUpdate_ = 0.f;
    bool dirty_ = true;  // a new target: update the destination at once
    bool arrived_ = false;
};

}  // namespace engine
