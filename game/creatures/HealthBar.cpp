#include "game/creatures/HealthBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/Renderer.h"
#include "game/creatures/AnimalBotBase.h"

namespace Mossgrove::Game {

float HealthBar::Fraction(float current, float maximum) {
    if (!(maximum > 0.f)) return 0.f;
    return std::clamp(current / maximum, 0.f, 1.f);
}

void HealthBar::Start() {
    engine::Transform* parent = transform()->parent();
    animal.Reset(parent ? parent->gameObject()->GetComponent<AnimalBotBase>() : nullptr);
    if (AnimalBotBase* bot = animal.get()) {
        bot->HealthChanged.Add(this, &HealthBar::OnHealthChanged);
        listening_ = true;
        OnHealthChanged();
    }
    if (engine::Camera* cam = engine::Camera::main()) {
        mainCamera.Reset(cam);
        mainCameraTr.Reset(cam->transform());
    }
}

void HealthBar::OnDestroy() {
    if (!listening_) return;
    if (AnimalBotBase* bot = animal.get()) bot->HealthChanged.Remove(this, &HealthBar::OnHealthChanged);
}

void HealthBar::OnHealthChanged() {
    const AnimalBotBase* bot = animal.get();
    engine::Transform* pivot = pivotTransform.get();
    if (!bot || !pivot) return;
    pivot->SetLocalScale(engine::Vector3(Fraction(bot->CurrHealth(), bot->MaxHealth()), 1.f, 1.f));
}

void HealthBar::Show(bool show) {
    if (show == shown_) return;
    shown_ = show;
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(show);
}

bool HealthBar::AnimalTooClose() const {
    const engine::Camera* cam = mainCamera.get();
    const AnimalBotBase* bot = animal.get();
    if (!cam || !bot || cam->nearHideMask == 0) return false;
    // Most bars are far from the lens: a distance check spares them the walk over the body's parts.
    // The margin covers the largest body's reach from its origin.
    constexpr float kLargestBodyReach = 4.f;
    const float reach = cam->nearHideDistance + cam->nearFadeDistance + kLargestBodyReach;
    const engine::Vector3 d = bot->transform()->position() - cam->transform()->position();
    if (glm::dot(d, d) > reach * reach) return false;
    for (const engine::Renderer* r : bot->GetComponentsInChildren<engine::Renderer>())
        if (!r->transform()->IsChildOf(transform()) &&
            cam->NearFade(r->gameObject()->layer, r->bounds()) < 1.f)
            return true;
    return false;
}

void HealthBar::Update() {
    // The main camera may change (a scene switch, the map): look it up again when it went away.
    if (!mainCamera || !mainCameraTr)
        if (engine::Camera* cam = engine::Camera::main()) {
            mainCamera.Reset(cam);
            mainCameraTr.Reset(cam->transform());
        }
    // Every window over the game pauses game time: that is when the bars go.
    Show(engine::Time::timeScale > 0.f && !AnimalTooClose());
    if (!lookOnCamera) return;
    // Facing the camera: the bar's back (+z) points where the camera looks.
    if (engine::Transform* cam = mainCameraTr.get()) transform()->SetRotation(cam->rotation());
}

HealthBar* HealthBar::Create(engine::Transform* bot, float height, float width) {
    constexpr float kThickness = 0.12f;
    auto* root = engine::GameObject::Create("HealthBar");
    root->transform()->SetParent(bot, false);
    root->transform()->SetLocalPosition(engine::Vector3(0.f, height, 0.f));
    root->AddComponent<engine::MeshFilter>(
        engine::ProceduralMeshes::Box(engine::Vector3(width, kThickness, 0.02f)));
    auto back = std::make_shared<engine::Material>("Unlit");
    back->SetColor(engine::Color{0.1f, 0.1f, 0.1f, 1.f});
    root->AddComponent<engine::MeshRenderer>(back);

    // The pivot sits at the bar's left end, so scaling it shrinks the fill towards that end.
    auto* pivot = engine::GameObject::Create("Pivot");
    pivot->transform()->SetParent(root->transform(), false);
    pivot->transform()->SetLocalPosition(engine::Vector3(-width * 0.5f, 0.f, -0.02f));
    auto* fill = engine::GameObject::Create("Fill");
    fill->transform()->SetParent(pivot->transform(), false);
    fill->transform()->SetLocalPosition(engine::Vector3(width * 0.5f, 0.f, 0.f));
    fill->AddComponent<engine::MeshFilter>(
        engine::ProceduralMeshes::Box(engine::Vector3(width * 0.96f, kThickness * 0.7f, 0.02f)));
    auto green = std::make_shared<engine::Material>("Unlit");
    green->SetColor(engine::Color{0.2f, 0.85f, 0.25f, 1.f});
    fill->AddComponent<engine::MeshRenderer>(green);

    auto* bar = root->AddComponent<HealthBar>();
    bar->pivotTransform.Reset(pivot->transform());
    return bar;
}

}  // namespace Mossgrove::Game
