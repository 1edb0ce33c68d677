#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillData.h"

namespace engine {
class GameObject;
}

namespace Mossgrove::Family {

class FamilyController;

// The mate candidate the spawner keeps near a player without a mate. Standing at it offers the
// make-family button; once the family is made the candidate itself becomes the mate, leaves the
// pool and loses its marker.
class Consort : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> fx;  // the candidate's marker
    engine::Ref<FamilyController> family;

    Consort() = default;
    Consort(const Consort& o) : Behaviour(o), fx(o.fx) {}

    void MakeFamilyConsort(std::shared_ptr<Skills::CharacterSkills> stats);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static bool IsPlayer(engine::Collider& other);
    bool turned_ = false;  // became the mate: the rest of this frame's callbacks do nothing
};

}  // namespace Mossgrove::Family
