/*
 * Hands out clones of registered templates and takes them back for reuse. Both Acquire overloads
 * go through Take, which pops the most recently released live object and clones the template when
 * none is left. Release picks the free list by the object's own name, so a pooled object must keep
 * the name Take gave it. The lists hold Refs, so an object deleted while parked reads as empty and
 * is dropped by the Take that meets it.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

ObjectPool& ObjectPool::Instance() {
    return Engine::Current().pool();
}

// Registering a name again swaps the template but keeps the free list, so clones of the earlier
// template are still handed out first.
void ObjectPool::Register(const std::string& name, GameObject* templateObject) {
    templates_[name].templ = Ref<GameObject>(templateObject);
}

GameObject* ObjectPool::Acquire(const std::string& name) {
    return Take(name, nullptr, nullptr);
}

GameObject* ObjectPool::Acquire(const std::string& name, const Vector3& position,
                                const Quaternion& rotation) {
    return Take(name, &position, &rotation);
}

GameObject* ObjectPool::Take(const std::string& name, const Vector3* position, const Quaternion* rotation) {
    auto it = templates_.find(name);
    if (it == templates_.end() || !it->second.templ) {
        Debug::LogError("ObjectPool: no template named '" + name + "'");
        return nullptr;
    }
    Entry& e = it->second;
    // Released objects die with their scene; skip the empty refs.
    while (!e.free.empty()) {
        GameObject* go = e.free.back().get();
        e.free.pop_back();
        if (!go || go->destroyRequested()) continue;
        // The pose is set before SetActive, so OnEnable already sees the new place.
        if (position) go->transform()->SetPosition(*position);
        if (rotation) go->transform()->SetRotation(*rotation);
        go->SetActive(true);
        return go;
    }
    Engine& engine = Engine::Current();
    GameObject* go = engine.Clone(*e.templ.get(), nullptr, position, rotation);
    go->name = name;
    go->SetActive(true);
    return go;
}

void ObjectPool::Release(GameObject* obj) {
    if (!obj) return;
    auto it = templates_.find(obj->name);
    if (it == templates_.end()) {
        Debug::LogError("ObjectPool: '" + obj->name + "' was not made by the pool; destroying it");
        Destroy(obj);
        return;
    }
    for (auto& r : it->second.free)
        if (r.get() == obj) return;  // released twice
    obj->SetActive(false);
    it->second.free.emplace_back(obj);
}

int ObjectPool::FreeCount(const std::string& name) const {
    auto it = templates_.find(name);
    if (it == templates_.end()) return 0;
    int n = 0;
    // Refs to deleted objects stay in the list until Take pops them, so they are left out of the
    // count.
    for (auto& r : it->second.free)
        if (r) ++n;
    return n;
}

void ObjectPool::Clear() {
    templates_.clear();
}

}  // namespace engine
