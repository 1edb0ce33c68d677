/*
 * Forwards requests such as creation, activation, destruction and coroutines to the current
 * Engine, and does here the work that needs only the object itself: wiring a component to its
 * owner and looking objects up by name or tag. The lookups walk the engine's object list in order
 * and skip prefabs, inactive objects and objects already asked to be destroyed. A PrefabScope
 * redirects building to the prefab scene for exactly as long as it lives.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Leaves transform_ null. ParentObject and the searches through children dereference it unchecked,
// so it must be set before they run.
GameObject::GameObject(std::string n) {
    name = std::move(n);
}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return Engine::Current().CreateObject(std::move(name));
}

bool GameObject::isPrefab() const {
    return scene_ && scene_->kind() == Scene::Kind::Prefabs;
}

void GameObject::SetActive(bool value) {
    Engine::Current().SetActiveFlag(*this, value);
}

// Takes ownership of the component. The links to the object and its transform are set before
// OnAttached, so the engine receives a fully wired component. The reference is taken first because
// c is empty after the move.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->gameObject_ = this;
    c->transform_ = transform_;
    // Added to an object already on its way out: it never runs either.
    if (destroyRequested())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->objectGoing_ = true;
    components_.push_back(std::move(c));
    Engine::Current().OnAttached(*this, ref);
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

// Unlike GetComponents, this also returns components already asked to be destroyed.
std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_) out.push_back(c.get());
    return out;
}

// A name without a slash matches at any depth. For "Root/Arm/Hand", first is "Root" and must name
// an object without a parent, and "Arm/Hand" goes to that object's Transform::Find. If that fails
// or the result is inactive, the loop goes on, so a second root of the same name still gets its
// chance.
GameObject* GameObject::Find(std::string_view path) {
    auto slash = path.find('/');
    std::string_view first = slash == std::string_view::npos ? path : path.substr(0, slash);
    for (auto& go : Engine::Current().objects()) {
        if (go->isPrefab() || !go->activeInHierarchy() || go->destroyRequested()) continue;
        if (slash == std::string_view::npos) {
            if (go->name == path) return go.get();
            continue;
        }
        if (go->transform()->parent() || go->name != first) continue;
        if (Transform* t = go->transform()->Find(path.substr(slash + 1));
            t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& go : Engine::Current().objects())
        if (!go->isPrefab() && go->activeInHierarchy() && !go->destroyRequested() && go->tag == tag)
            return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& go : Engine::Current().objects())
        if (!go->isPrefab() && go->activeInHierarchy() && !go->destroyRequested() && go->tag == tag)
            out.push_back(go.get());
    return out;
}

// --- Component / Behaviour ---

const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject_->tag == t;
}

void Behaviour::SetEnabled(bool value) {
    Engine::Current().SetBehaviourEnabled(*this, value);
}
void Behaviour::SetUpdateTurns(int stride, int phase) {
    Engine::Current().SetUpdateTurns(*this, stride, phase);
}
void Behaviour::WantFixedUpdate(bool wanted) {
    // A set bit in muted_ means the callback is not wanted. An unchanged mask returns early, and
    // only a behaviour with a live entry (liveIndex_ of 0 or more) needs the engine to refresh it.
    const std::uint8_t muted = wanted ? muted_ & ~FIXED_UPDATE : muted_ | FIXED_UPDATE;
    if (muted == muted_) return;
    muted_ = muted;
    if (liveIndex_ >= 0) Engine::Current().RefreshLiveEntry(*this);
}
RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineHandle h) {
    if (h) Engine::Current().StopRoutine(*this, h);
}
void Behaviour::StopAllCoroutines() {
    Engine::Current().StopRoutines(*this);
}

// --- free functions ---

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    // Clone takes a reference, so null has to be caught before the dereference.
    if (!original) return nullptr;
    return Engine::Current().Clone(*original, parent);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original) return nullptr;
    return Engine::Current().Clone(*original, parent, &position, &rotation);
}

void Destroy(GameObject* obj, float delay) {
    Engine::Current().RequestDestroy(obj, delay);
}
void Destroy(Component* component, float delay) {
    // The object and its other components hold plain pointers to the Transform, which would dangle
    // if it went alone. A null component fails this cast and is passed on to the engine.
    if (dynamic_cast<Transform*>(component)) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject");
        return;
    }
    Engine::Current().RequestDestroy(component, delay);
}
void DontDestroyOnLoad(GameObject* obj) {
    Engine::Current().MarkDontDestroyOnLoad(obj);
}

PrefabScope::PrefabScope() {
    Engine& e = Engine::Current();
    e.PushBuildTarget(e.prefabScene());
}
// The pop does not say which target it removes, so scopes must end in the reverse order of their
// creation.
PrefabScope::~PrefabScope() {
    Engine::Current().PopBuildTarget();
}

}  // namespace engine
