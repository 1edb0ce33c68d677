#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class AnimalAIControl;
class AnimalController;
class GameObject;
class NavMeshAgent;
class Texture2D;
class Transform;
struct AnimalLooks;
}  // namespace engine

namespace Mossgrove::Scenes {
struct WorldContent;
}

namespace Mossgrove::Quests {

// The pieces quest objects are made of: painted procedural shapes, trigger volumes, the item
// looks, a paw print and animals that walk the navigation mesh on their own legs.
class QuestShapes {
public:
    static engine::GameObject* Shape(const std::string& name, engine::Transform* parent, engine::MeshPtr mesh,
                                     const engine::Color& color, const engine::Vector3& at,
                                     bool unlit = false);
    static engine::GameObject* Node(const std::string& name, engine::Transform* parent,
                                    const engine::Vector3& worldAt);
    // A trigger sphere on go, centred `up` over its origin.
    static void Trigger(engine::GameObject* go, float radius, float up = 0.8f);
    // A quest item's body, centred over its origin: mushroom, glowcap, feather, pot, log, sapling.
    static engine::MeshPtr ItemMesh(const std::string& look);
    // A glowing ring over a spot to reach (checkpoint, goal), unlit so it reads at night too.
    static void Beacon(engine::Transform* parent, const engine::Color& color, float radius);
    static std::shared_ptr<engine::Texture2D> PawTexture();

    // The looks of a species of the world (or of an animal body of that name), or null.
    static const engine::AnimalLooks* Looks(const Scenes::WorldContent* content, const std::string& species);

    struct Walker {
        engine::GameObject* root = nullptr;
        engine::AnimalController* animal = nullptr;
        engine::AnimalAIControl* ai = nullptr;
        engine::NavMeshAgent* agent = nullptr;
    };
    // An animal with the locomotion controller led by an AI control through an agent on a child;
    // `run` is its running speed in m/s. Built inactive.
    static Walker BuildWalker(const engine::AnimalLooks& looks, const std::string& name, float run,
                              int layer);
};

}  // namespace Mossgrove::Quests
