#include "game/quests/arrow/QuestArrow.h"

#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "game/settings/AccessibilitySettings.h"

namespace Mossgrove::Quests {

using namespace engine;

namespace {

void Paint(Mesh& m, const Color& c) {
    m.SetColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), c));
}

Matrix4x4 At(const Vector3& p, const Vector3& eulerDegrees = Vector3(0.f)) {
    return glm::translate(Matrix4x4(1.f), p) * glm::mat4_cast(glm::quat(glm::radians(eulerDegrees)));
}

void Collect(GameObject* go, std::vector<Ref<IArrowTarget>>& out) {
    for (IArrowTarget* t : go->GetComponents<IArrowTarget>()) out.emplace_back(t);
    for (Transform* child : go->transform()->children()) {
        for (IArrowTarget* t : child->gameObject()->GetComponentsInChildren<IArrowTarget>())
            out.emplace_back(t);
    }
}

}  // namespace

void QuestArrow::Enable(const std::vector<GameObject*>& quest) {
    // A quest handed over while the last one still aims must not leave a second pair running.
    StopRoutines();
    targets.clear();
    for (GameObject* go : quest) {
        if (go) Collect(go, targets);
    }
    if (targets.empty()) {
        // Nothing to point at: an arrow left up by an earlier quest would point at nothing.
        ShowArrow(false);
        return;
    }
    currentTarget.Reset(CalculateTarget());
    hasTargets = false;
    if (!currentTarget) return;
    hasTargets = true;
    pointing_ = StartCoroutine(Point());
    reaiming_ = StartCoroutine(Reaim());
}

void QuestArrow::Disable() {
    StopRoutines();
    ShowArrow(false);
}

Transform* QuestArrow::CalculateTarget() {
    const Vector3 p = arrowTransform ? arrowTransform->position() : transform()->position();
    IArrowTarget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<IArrowTarget>& ref : targets) {
        IArrowTarget* t = ref.get();
        if (!t || !t->GetTransform()) continue;  // destroyed with its object
        const float d = glm::distance(p, t->GetTransform()->position());
        // Strictly closer: on equal distances the target collected first keeps the arrow.
        if (d < bestDistance && t->IsActive()) {
            best = t;
            bestDistance = d;
        }
    }
    ShowArrow(best && bestDistance > best->DistDrawArrow());
    return best ? best->GetTransform() : nullptr;
}

void QuestArrow::Update() {
    if (!arrowTransform || !anchor) return;
    // A palette chosen while the arrow is out repaints it at once.
    if (paletteRevision_ != Settings::AccessibilitySettings::revision()) {
        paletteRevision_ = Settings::AccessibilitySettings::revision();
        if (auto* filter = arrowTransform->gameObject()->GetComponent<MeshFilter>())
            filter->sharedMesh = BuildMesh();
    }
    arrowTransform->SetPosition(anchor->position() + Vector3(0.f, hoverHeight, 0.f));
}

void QuestArrow::OnDisable() {
    StopRoutines();
}

Routine QuestArrow::Point() {
    for (;;) {
        if (arrowTransform && currentTarget) arrowTransform->LookAt(*currentTarget);
        co_await NextFrame();
    }
}

Routine QuestArrow::Reaim() {
    while (hasTargets) {
        co_await Seconds(REAIM_SECONDS);
        currentTarget.Reset(CalculateTarget());
        if (!currentTarget) {
            hasTargets = false;
            if (pointing_) StopCoroutine(pointing_);
            pointing_ = {};
            reaiming_ = {};
            co_return;
        }
    }
}

void QuestArrow::StopRoutines() {
    hasTargets = false;
    if (pointing_) StopCoroutine(pointing_);
    if (reaiming_) StopCoroutine(reaiming_);
    pointing_ = reaiming_ = {};
}

void QuestArrow::ShowArrow(bool show) {
    if (arrowTransform) arrowTransform->gameObject()->SetActive(show);
}

MeshPtr QuestArrow::BuildMesh() {
    auto mesh = std::make_shared<Mesh>("Quest Arrow");
    // Warm gold against the greens and blues of the world, the head a shade brighter so the
    // pointing end reads at a glance.
    MeshPtr shaft = ProceduralMeshes::Box(Vector3(0.26f, 0.14f, 0.7f));
    const auto& palette = Settings::AccessibilitySettings::Load().palette();
    Paint(*shaft, palette.questShaft);
    mesh->Append(*shaft, At({0.f, 0.f, -0.3f}));
    MeshPtr head = ProceduralMeshes::Cone(0.32f, 0.6f, 4);
    Paint(*head, palette.questHead);
    // The cone stands on +Y; laid on its side it points along +Z, the way LookAt turns it, with a
    // flat face of its four up.
    mesh->Append(*head, At({0.f, 0.f, 0.05f}, {90.f, 0.f, 0.f}) * At(Vector3(0.f), {0.f, 45.f, 0.f}));
    mesh->RecalculateBounds();
    return mesh;
}

GameObject* QuestArrow::BuildModel() {
    MeshPtr mesh = BuildMesh();
    GameObject* go = GameObject::Create("Quest Arrow Model");
    go->AddComponent<MeshFilter>(mesh);
    auto material = std::make_shared<Material>("Standard");
    material->name = "Quest Arrow";
    go->AddComponent<MeshRenderer>(material);
    go->SetActive(false);
    return go;
}

QuestArrow* QuestArrow::Create(Transform* animal) {
    GameObject* model = BuildModel();
    auto* arrow = GameObject::Create("Quest Arrow")->AddComponent<QuestArrow>();
    arrow->arrowTransform.Reset(model->transform());
    arrow->anchor.Reset(animal);
    arrow->paletteRevision_ = Settings::AccessibilitySettings::revision();
    return arrow;
}

}  // namespace Mossgrove::Quests
