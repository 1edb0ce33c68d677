/*
 * Assembles the training unit as a tree of objects under one root and hands back pointers to the
 * parts a caller may need. The root carries the solid capsule, the rigid body and the behaviours;
 * its children are the visible body, the ground probes, two trigger volumes and the shadow. Build
 * wires the pose and the probes by hand, while Character::Awake looks up the damager, animator,
 * body and stats itself, so those must be in place before the caller activates the root.
 */
#include "game/character/CharacterPrefab.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "game/character/Character.h"
#include "game/character/CharacterPose.h"
#include "game/character/ChracterAnimator.h"
#include "game/character/PlayerInput.h"
#include "game/destructibles/Destroyer.h"
#include "game/player/CharacterDamager.h"
#include "game/player/CharacterStats.h"

namespace Mossgrove::Game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

engine::MaterialPtr Paint(const std::string& name, const Color& c) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->name = name;
    m->SetColor(c);
    return m;
}

GameObject* Node(const std::string& name, Transform* parent, const Vector3& at, int layer) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetParent(parent, false);
    // Set after parenting, so the offset is read in the parent's space.
    go->transform()->SetLocalPosition(at);
    return go;
}

GameObject* Part(const std::string& name, Transform* parent, const Vector3& at, engine::MeshPtr mesh,
                 const engine::MaterialPtr& material, int layer) {
    GameObject* go = Node(name, parent, at, layer);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>(material);
    return go;
}

// A limb hanging from a pivot at its top, so turning the pivot swings it.
Transform* Limb(const std::string& name, Transform* parent, const Vector3& pivot, const Vector3& size,
                const engine::MaterialPtr& material, int layer) {
    GameObject* p = Node(name, parent, pivot, layer);
    // The box is centred on its own origin, so it is lowered by half its length to put its top at
    // the pivot: an arm 0.55 long sits at -0.275 and, from a pivot at 1.2, reaches down to 0.65.
    Part(name + " Mesh", p->transform(), Vector3(0.f, -size.y * 0.5f, 0.f),
         engine::ProceduralMeshes::Box(size), material, layer);
    return p->transform();
}

}  // namespace

CharacterPrefab::Parts CharacterPrefab::Build(const Desc& d,
                                              std::shared_ptr<const engine::AnimatorController> controller) {
    Parts parts;
    GameObject* root = GameObject::Create("Training Unit");
    // Inactive before any component is added, so none of them starts on a half-built unit.
    root->SetActive(false);
    root->tag = "Player";
    root->layer = d.layer;
    root->transform()->SetPosition(d.position);
    root->transform()->SetEulerAngles(Vector3(0.f, d.yaw, 0.f));
    parts.root = root;

    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = HEIGHT;
    // Raised by half the height so that the root's origin lies at the feet; the limb, probe and
    // volume offsets below count from there.
    capsule->center = Vector3(0.f, HEIGHT * 0.5f, 0.f);
    parts.body = root->AddComponent<engine::Rigidbody>();
    parts.body->SetMass(d.mass);
    // Turned by code only: a bump must not tip it over.
    parts.body->SetFreezeRotation(true);

    parts.stats = root->AddComponent<CharacterStats>();
    parts.stats->speed = d.speed;
    // Character::DoJump applies this as an impulse, two parts up to one part forward, so the speed
    // gained is force over mass: 14 / 2 = 7 units per second by default, about 6.3 up and 3.1
    // forward.
    parts.stats->jumpForce = d.jumpForce;
    parts.stats->damage = 10.f;

    // Looks: a teal robot with a visor, its parts under one body transform that leans.
    const engine::MaterialPtr shell = Paint("Unit Shell", Color(0.25f, 0.62f, 0.66f, 1.f));
    const engine::MaterialPtr dark = Paint("Unit Joints", Color(0.16f, 0.18f, 0.2f, 1.f));
    const engine::MaterialPtr visor = Paint("Unit Visor", Color(1.f, 0.78f, 0.2f, 1.f));
    // Must sit at the root's origin: CharacterPose overwrites this local position each frame with
    // only the bob, so an offset given here would be lost. It also makes the lean turn about the
    // feet, while the capsule on the root stays upright.
    Transform* body = Node("Body", root->transform(), Vector3(0.f), d.layer)->transform();
    Part("Torso", body, Vector3(0.f, 0.95f, 0.f), engine::ProceduralMeshes::Box(Vector3(0.7f, 0.6f, 0.45f)),
         shell, d.layer);
    Part("Head", body, Vector3(0.f, 1.38f, 0.f), engine::ProceduralMeshes::Box(Vector3(0.46f, 0.3f, 0.4f)),
         shell, d.layer);
    // Half sunk into the head, whose front face is at 0.2: the visor spans 0.18 to 0.22 and so
    // stands out by 0.02.
    Part("Visor", body, Vector3(0.f, 1.4f, 0.2f), engine::ProceduralMeshes::Box(Vector3(0.36f, 0.1f, 0.04f)),
         visor, d.layer);
    Part("Antenna", body, Vector3(0.f, 1.6f, 0.f), engine::ProceduralMeshes::Sphere(0.06f, 10, 6), visor,
         d.layer);
    Transform* leftArm =
        Limb("Left Arm", body, Vector3(-0.45f, 1.2f, 0.f), Vector3(0.16f, 0.55f, 0.16f), dark, d.layer);
    Transform* rightArm =
        Limb("Right Arm", body, Vector3(0.45f, 1.2f, 0.f), Vector3(0.16f, 0.55f, 0.16f), dark, d.layer);
    Transform* leftLeg =
        Limb("Left Leg", body, Vector3(-0.18f, 0.65f, 0.f), Vector3(0.2f, 0.62f, 0.22f), dark, d.layer);
    Transform* rightLeg =
        Limb("Right Leg", body, Vector3(0.18f, 0.65f, 0.f), Vector3(0.2f, 0.62f, 0.22f), dark, d.layer);

    // Probes a little above the soles: standing, their spheres reach into the ground; 0.1 units
    // up, they are clear of it.
    std::vector<engine::Ref<Transform>> probes;
    // One probe at the centre and four towards the corners, so a unit standing partly over an edge
    // still counts as grounded while one of them touches. With Character's probe radius of 0.15
    // they reach 0.1 below the feet.
    const Vector3 spots[] = {{0.f, 0.05f, 0.f},
                             {0.25f, 0.05f, 0.25f},
                             {-0.25f, 0.05f, 0.25f},
                             {0.25f, 0.05f, -0.25f},
                             {-0.25f, 0.05f, -0.25f}};
    for (const Vector3& at : spots)
        probes.emplace_back(Node("Ground Probe", root->transform(), at, d.layer)->transform());

    // The box spans 0.2 to 1.5 units ahead of the unit. Character::DoAttack also centres its
    // search for props on this node, with a radius of 0.8, so moving the node shifts both reaches.
    GameObject* attack = Node("Attack Volume", root->transform(), Vector3(0.f, 0.8f, 0.85f), d.volumeLayer);
    auto* attackBox = attack->AddComponent<engine::BoxCollider>();
    attackBox->size = Vector3(1.3f, 1.4f, 1.3f);
    attackBox->isTrigger = true;
    parts.damager = attack->AddComponent<CharacterDamager>();
    parts.damager->character.Reset(root->transform());

    GameObject* bumper = Node("Bumper", root->transform(), Vector3(0.f, 0.5f, 0.f), d.volumeLayer);
    auto* bumperSphere = bumper->AddComponent<engine::SphereCollider>();
    // Wider than the capsule's 0.4, so the trigger overlaps a prop before the solid body is
    // stopped by it.
    bumperSphere->radius = 0.55f;
    bumperSphere->isTrigger = true;
    parts.bumper = bumper->AddComponent<Destroyer>();
    parts.bumper->explosionForce = d.bumperForce;

    engine::Animator* anim = nullptr;
    // Without a controller anim stays null, and CharacterPose then leaves the limbs and the shadow
    // as built.
    if (controller) anim = root->AddComponent<engine::Animator>(std::move(controller));
    parts.character = root->AddComponent<Character>();
    // The mask should leave out the unit's own layer: the centre probe sits inside the capsule and
    // would otherwise find ground in mid-air.
    parts.character->groundMask = d.groundMask;
    parts.character->checkGroundPos = std::move(probes);
    parts.animator = root->AddComponent<ChracterAnimator>();
    // With no input component parts.input stays null, and the unit has to be steered through
    // Character's setters.
    if (d.withInput) parts.input = root->AddComponent<PlayerInput>();

    auto* pose = root->AddComponent<CharacterPose>();
    pose->animator.Reset(anim);
    pose->body.Reset(body);
    pose->leftArm.Reset(leftArm);
    pose->rightArm.Reset(rightArm);
    pose->leftLeg.Reset(leftLeg);
    pose->rightLeg.Reset(rightLeg);
    // The shadow is the unit's child for its lifetime only; it is laid on the ground every frame.
    auto shade = std::make_shared<engine::Material>("Unlit");
    shade->name = "Unit Shadow";
    shade->SetColor(Color(0.2f, 0.3f, 0.15f, 1.f));  // grass in shade
    engine::MeshPtr disc = engine::ProceduralMeshes::Cylinder(0.45f, 0.01f, 20);
    pose->shadow.Reset(
        Part("Shadow", root->transform(), Vector3(0.f, 0.02f, 0.f), disc, shade, d.volumeLayer)->transform());
    // The same mask as the probes, so the shadow falls on what the unit can stand on.
    pose->shadowMask = d.groundMask;
    return parts;
}

}  // namespace Mossgrove::Game
