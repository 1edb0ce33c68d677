#pragma once
// The quest arrow: hovers over the player's animal while a quest runs and points at the nearest
// active target among the quest's objects, re-aimed on a 1.2 s rhythm of game time.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/quests/arrow/IArrowTarget.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace engine

namespace Mossgrove::Quests {

class QuestArrow : public engine::Behaviour {
public:
    static constexpr float REAIM_SECONDS = 1.2f;

    QuestArrow() = default;
    QuestArrow(const QuestArrow& o)
        : Behaviour(o), arrowTransform(o.arrowTransform), anchor(o.anchor), hoverHeight(o.hoverHeight) {}

    // Shown and hidden as a whole, turned to face the target; distances are measured from it.
    engine::Ref<engine::Transform> arrowTransform;
    // The arrow is carried this high over the anchor (the player's animal) every frame, if set.
    engine::Ref<engine::Transform> anchor;
    float hoverHeight = 2.f;  // metres, over the ears of the larger animals

    std::vector<engine::Ref<IArrowTarget>> targets;
    engine::Ref<engine::Transform> currentTarget;
    bool hasTargets = false;

    // Collects the targets on the quest's objects and their active descendants and starts aiming.
    void Enable(const std::vector<engine::GameObject*>& quest);
    void Disable();
    // The nearest active target's node (the earlier on equal distances) or null; shows the arrow
    // only when there is one farther than its DistDrawArrow.
    engine::Transform* CalculateTarget();

    // Carries the arrow before the pointing routine turns it, so it faces the target from where it is drawn.
    void Update() override;
    void OnDisable() override;

    // The arrow made in code: a golden shaft and head pointing along +Z, built hidden.
    static engine::GameObject* BuildModel();
    // Its mesh, in the colours of the chosen palette (accessibility settings).
    static std::shared_ptr<engine::Mesh> BuildMesh();
    // The scene's arrow, off until a quest hands it targets, carried over `animal`.
    static QuestArrow* Create(engine::Transform* animal);

private:
    engine::Routine Point();
    engine::Routine Reaim();
    void StopRoutines();
    void ShowArrow(bool show);

    engine::RoutineHandle pointing_{};
    engine::RoutineHandle reaiming_{};
    int paletteRevision_ = -1;  // of the accessibility settings the mesh was painted with
};

}  // namespace Mossgrove::Quests
