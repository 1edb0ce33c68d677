/*
 * Builds three scenes from the demo world and the game's animal bodies: a meadow with a player, a
 * line-up for close looks, and a crowd for measuring speed. An animal goes through the same steps
 * in each: built from its looks, placed on the ground or water, shaped by blend weights, and
 * sometimes set roaming. Placing must come before roaming, since the roaming centre is the
 * position at that moment. The world is shared by pointer with the player and the wanderers, which
 * keep it alive after the builder returns. Nothing is built until the scene manager runs a
 * registered function.
 */
#include "app/TestScenes.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DemoPlayer.h"
#include "app/DemoWorld.h"
#include "app/Wanderer.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/AnimalPoser.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/ThirdPersonCamera.h"
#include "game/scenes/GameContent.h"

namespace mossgrove {

using namespace engine;

namespace {

// Place puts animals on this layer and MainCamera sets its cull distance for it, so both must use
// the same number.
constexpr int ANIMAL_LAYER = 9;

using Phenotype = std::array<float, 14>;

// The animal bodies of the game's content (animals.json), in file order.
const std::vector<AnimalLooks>& Bodies() {
    return Mossgrove::Scenes::WorldContent::Shared()->bodies;
}
// Returns a copy, so a caller may recolour it, as the grey fox does, without changing the shared
// content. An unknown name throws and the scene is not built without its animal.
AnimalLooks Body(const std::string& name) {
    const AnimalLooks* b = Mossgrove::Scenes::WorldContent::Shared()->FindBody(name);
    if (!b) throw std::runtime_error("animals.json: bodies: no body named '" + name + "'");
    return *b;
}
// The game's starting body shape.
constexpr Phenotype DEFAULT_SHAPE = {30, 100, 0, 0, 100, 0, 69, 60, 0, 87, 0, 100, 0, 0};

SkinnedMeshRenderer* BodyOf(GameObject* animal) {
    return animal->GetComponentInChildren<SkinnedMeshRenderer>();
}

// A weight's position in the array is its blend shape index, so the order of the 14 numbers
// matters. The animal must already have its skinned mesh, because the result of BodyOf is used
// unchecked.
void Shape(GameObject* animal, const Phenotype& weights) {
    SkinnedMeshRenderer* body = BodyOf(animal);
    for (int i = 0; i < 14; ++i) body->SetBlendShapeWeight(i, weights[static_cast<std::size_t>(i)]);
}

// Goes down the whole tree, because the skinned mesh may sit on a child and must be on the layer
// too.
void SetLayer(GameObject* go, int layer) {
    go->layer = layer;
    for (Transform* c : go->transform()->children()) SetLayer(c->gameObject(), layer);
}

// The height comes from the world, so callers give only x and z; over deep water the animal ends
// up at the surface. The layer reaches the children present now, so parts attached later need it
// set themselves. Returns the same animal so that calls can be nested.
GameObject* Place(GameObject* animal, const std::shared_ptr<const DemoWorld>& world, float x, float z,
                  float yaw) {
    animal->transform()->SetPosition({x, world->SurfaceAt(x, z), z});
    animal->transform()->SetEulerAngles({0.f, yaw, 0.f});
    SetLayer(animal, ANIMAL_LAYER);
    return animal;
}

Wanderer* Roam(GameObject* animal, const std::shared_ptr<const DemoWorld>& world, float radius, float speed,
               std::uint32_t seed) {
    auto* w = animal->AddComponent<Wanderer>();
    w->world = world;
    // Taken from the current position: called before Place, the animal would roam around the wrong
    // spot.
    w->home = animal->transform()->position();
    w->radius = radius;
    w->speed = speed;
    w->seed = seed;
    return w;
}

Camera* MainCamera(float far) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 55.f;
    cam->nearClipPlane = 0.2f;
    cam->farClipPlane = far;
    // Shorter than the far plane of 400 the scenes use, so distant animals drop out while the
    // landscape behind them is still drawn.
    cam->layerCullDistances[ANIMAL_LAYER] = 140.f;
    return cam;
}

void BuildTestScene() {
    auto world = std::make_shared<const DemoWorld>(DemoWorld::Build());

    GameObject* player = Place(AnimalBuilder::Build(Body("fox"), "Player"), world, 0.f, -22.f, 0.f);
    player->tag = "Player";
    Shape(player, DEFAULT_SHAPE);
    player->AddComponent<DemoPlayer>()->world = world;

    // One row of the table below. There is no height, since Place finds it, and a roam of 0 means
    // the animal stays where it stands.
    struct Guest {
        const char* species;
        float x, z, yaw;
        Phenotype shape;
        float roam, speed;
    };
    const Guest guests[] = {
        {"deer", -4.5f, -13.5f, 150.f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2.5f, 0.8f},
        {"wolf", 4.5f, -14.f, -120.f, {0, 0, 60, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0}, 3.f, 1.2f},
        {"bear", 7.5f, -10.f, -100.f, {0, 60, 0, 40, 0, 0, 100, 100, 0, 100, 0, 100, 0, 0}, 0.f, 0.f},
        {"boar", -8.f, -10.5f, 60.f, {0, 0, 100, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0}, 2.f, 1.f},
        {"cat", 2.2f, -17.f, -60.f, {60, 0, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0, 0, 100}, 0.f, 0.f},
        {"rabbit", -2.2f, -17.5f, 40.f, {100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1.5f, 0.6f},
    };
    std::uint32_t seed = 1;
    for (const Guest& g : guests) {
        GameObject* a = Place(AnimalBuilder::Build(Body(g.species)), world, g.x, g.z, g.yaw);
        Shape(a, g.shape);
        // The seed advances only for animals that roam: deer 1, wolf 2, boar 3, rabbit 4, with
        // bear and cat skipped. Each thus wanders differently, and the same way on every run.
        if (g.roam > 0.f) Roam(a, world, g.roam, g.speed, seed++);
    }
    // A grey fox of another build: thin, long-faced, big-eared.
    AnimalLooks silver = Body("fox");
    silver.coat.baseColor = Color(0.36f, 0.36f, 0.38f);
    silver.coat.pattern = CoatPattern::Spots;
    silver.coat.secondColor = Color(0.12f, 0.12f, 0.13f);
    silver.coat.patternScale = 1.6f;
    GameObject* grey = Place(AnimalBuilder::Build(silver, "Grey fox"), world, -5.5f, -17.f, 70.f);
    Shape(grey, {100, 0, 100, 0, 100, 100, 0, 0, 100, 0, 100, 0, 100, 0});
    GameObject* biting = Place(AnimalBuilder::Build(Body("wolf"), "Angry wolf"), world, 7.f, -19.f, -70.f);
    biting->GetComponent<AnimalPoser>()->pose.attacking = true;
    GameObject* swimmer = Place(AnimalBuilder::Build(Body("deer"), "Swimmer"), world, 3.f, 14.f, 200.f);
    // A fixed seed well apart from the guests' 1 to 4, so its path does not copy one of theirs.
    Roam(swimmer, world, 12.f, 1.2f, 99);

    // A glowing marker over a stone and a balloon on a string by the rabbit.
    auto stoneMat = std::make_shared<Material>("Standard");
    stoneMat->SetColor(Color(0.55f, 0.54f, 0.5f));
    GameObject* stone = GameObject::Create("Quest stone");
    stone->AddComponent<MeshFilter>(ProceduralMeshes::Capsule(0.35f, 1.4f, 10, 4));
    stone->AddComponent<MeshRenderer>(stoneMat);
    stone->transform()->SetPosition({-2.5f, world->SurfaceAt(-2.5f, -11.f) + 0.6f, -11.f});
    GameObject* glow = GameObject::Create("Glow");
    glow->transform()->SetParent(stone->transform(), false);
    glow->transform()->SetLocalPosition({0.f, 0.8f, 0.f});
    glow->transform()->SetEulerAngles({-90.f, 0.f, 0.f});
    auto* ps = glow->AddComponent<ParticleSystem>();
    ps->startColor = Color(1.f, 0.9f, 0.35f, 0.9f);
    ps->endColor = Color(1.f, 0.5f, 0.1f, 0.f);
    ps->rateOverTime = 25.f;
    ps->startSpeed = 0.8f;
    ps->startSize = 0.22f;
    // Runs the particles ahead so the glow is already there in the first picture: at 25 a second,
    // 1.5 seconds emit about 37.
    ps->Simulate(1.5f);

    auto balloonMat = std::make_shared<Material>("Standard");
    balloonMat->SetColor(Color(0.9f, 0.15f, 0.12f));
    GameObject* balloon = GameObject::Create("Balloon");
    balloon->AddComponent<MeshFilter>(ProceduralMeshes::Sphere(0.35f, 14, 10));
    balloon->AddComponent<MeshRenderer>(balloonMat);
    // Balloon and string are both measured from this point on the ground, so they stay together if
    // it is moved.
    const Vector3 anchor{-1.5f, world->SurfaceAt(-1.5f, -16.8f), -16.8f};
    balloon->transform()->SetPosition(anchor + Vector3(0.3f, 2.6f, 0.2f));
    auto* string = balloon->AddComponent<LineRenderer>();
    // The last point meets the underside of the balloon: its centre is 2.6 above the anchor and
    // its radius 0.35, which gives 2.25. Change the three numbers together.
    string->SetPositions({anchor + Vector3(0, 0.05f, 0), anchor + Vector3(0.2f, 1.3f, 0.1f),
                          anchor + Vector3(0.3f, 2.25f, 0.2f)});
    string->startWidth = string->endWidth = 0.025f;
    string->startColor = string->endColor = Color(0.95f, 0.95f, 0.95f);

    Camera* cam = MainCamera(400.f);
    auto* follow = cam->gameObject()->AddComponent<ThirdPersonCamera>();
    follow->target = player->transform();
    follow->distance = 6.5f;
    follow->height = 1.1f;
    follow->pitch = 9.f;
    // Called last, once the target, distance, height and pitch it depends on are set.
    follow->Snap();
}

// Every species side by side, then the same fox with a few body shapes: a close look.
void BuildGalleryScene() {
    auto world = std::make_shared<const DemoWorld>(DemoWorld::Build());
    const auto& species = Bodies();
    // Centres the row on x = 0 with 1.8 between neighbours, half of that per gap to the left: 7
    // species would run from -5.4 to 5.4.
    float x = -static_cast<float>(species.size() - 1) * 0.9f;
    for (const AnimalLooks& s : species) {
        Place(AnimalBuilder::Build(s), world, x, -14.f, 90.f + 25.f);
        x += 1.8f;
    }
    // Neutral, the game's starting shape, and two opposites: where the third has 100 the fourth
    // has 0 and the other way round, so between them each of the 14 weights is seen at full
    // strength.
    const Phenotype shapes[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        DEFAULT_SHAPE,
        {100, 100, 0, 0, 100, 0, 100, 100, 0, 100, 0, 100, 0, 100},
        {0, 0, 100, 100, 0, 100, 0, 0, 100, 0, 100, 0, 100, 0},
    };
    // Half the width of four foxes 1.8 apart, 3 * 0.9 = 2.7; another shape in the list needs a new
    // start to stay centred.
    x = -2.7f;
    for (const Phenotype& p : shapes) {
        Shape(Place(AnimalBuilder::Build(Body("fox")), world, x, -17.5f, 115.f), p);
        x += 1.8f;
    }
    Camera* cam = MainCamera(400.f);
    // Both heights are taken from the ground at their own spot, so the view still fits if the
    // hills change. The target at z = -15 lies between the rows at -14 and -17.5.
    cam->transform()->SetPosition({0.f, world->SurfaceAt(0.f, -22.5f) + 1.6f, -22.5f});
    cam->transform()->LookAt(Vector3(0.f, world->SurfaceAt(0.f, -15.f) + 0.4f, -15.f));
}

void BuildBenchmarkScene() {
    auto world = std::make_shared<const DemoWorld>(DemoWorld::Build());
    const auto& species = Bodies();
    std::vector<GameObject*> templates;
    {
        // Each species is built once as a template and copied below, which spares a full build for
        // each of the 200 animals. The scope ends before the copying begins.
        PrefabScope prefabs;
        for (const AnimalLooks& s : species) templates.push_back(AnimalBuilder::Build(s));
    }
    // A xorshift generator with a fixed start, so that runs measure the same crowd. The start must
    // not be 0, which the shifts would leave at 0 for good. One more or one fewer draw changes
    // everything after it.
    std::uint32_t rng = 12345u;
    auto next = [&] {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        // Keeps the upper 24 bits, which a float holds exactly, and divides by 2^24: the result
        // runs from 0 up to but not including 1.
        return static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 200; ++i) {
        // The remainder deals the species out in turn, so their numbers differ by at most one.
        GameObject* a = Instantiate(templates[static_cast<std::size_t>(i) % templates.size()]);
        a->name = "Animal " + std::to_string(i);
        // x falls between -55 and 55, z between -60 and 35.
        const float x = -55.f + 110.f * next(), z = -60.f + 95.f * next();
        Place(a, world, x, z, next() * 360.f);
        SkinnedMeshRenderer* body = BodyOf(a);
        // Three draws of an index from 0 to 13 and a weight below 100; a draw of 0.5 picks index
        // 7. The same index may come up twice, and then the later weight stays.
        for (int k = 0; k < 3; ++k)
            body->SetBlendShapeWeight(static_cast<int>(next() * 14.f) % 14, next() * 100.f);
        Roam(a, world, 6.f, 0.8f + 1.5f * next(), static_cast<std::uint32_t>(i + 1));
    }
    Camera* cam = MainCamera(400.f);
    // From here the crowd starts about 35 units ahead and ends about 130 ahead, with the far
    // corners near the 140 cull distance. Moving the camera back would drop animals and change
    // what is measured.
    cam->transform()->SetPosition({0.f, 22.f, -95.f});
    cam->transform()->LookAt(Vector3(0.f, 0.f, -12.f));
}

}  // namespace

// Each function resets the render settings before it builds, so nothing carries over from the
// scene shown before; a reset after building would undo what the builder had set.
void RegisterTestScenes() {
    SceneManager::RegisterScene("test", [] {
        RenderSettings::Reset();
        BuildTestScene();
    });
    SceneManager::RegisterScene("gallery", [] {
        RenderSettings::Reset();
        BuildGalleryScene();
    });
    SceneManager::RegisterScene("benchmark", [] {
        RenderSettings::Reset();
        BuildBenchmarkScene();
    });
}

}  // namespace mossgrove
