/*
 * Defines the object that owns a list of components and answers typed queries over it.
 * AddComponent records a cloner and a callback mask while the concrete type is still known, then
 * hands the component to Attach. Queries use dynamic_cast, so asking for a base class or interface
 * also finds derived components. Downward searches follow the transform's children and upward ones
 * follow ParentObject. The Component templates come last because they need the complete GameObject
 * type.
 */
#pragma once
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object in the scene being built (or the active scene, or the
    // prefab store inside a PrefabScope). The engine owns it; keep a Ref across frames.
    static GameObject* Create(std::string name = "GameObject");
    // Finds an active object by name, or by a path "Root/Child/Grandchild".
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    Scene* scene() const { return scene_; }
    bool isPrefab() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* c = owned.get();
        // Later code sees only a Component, so this captureless lambda keeps the knowledge of how
        // to copy a T. It returns a raw pointer from new, which the caller must take over. A type
        // that cannot be copied gets no cloner here.
        if constexpr (std::is_copy_constructible_v<T>) {
            c->cloner_ = [](const Component& src) -> Component* { return new T(static_cast<const T&>(src)); };
        }
        // Must happen before Attach, which passes the component on to the engine.
        if constexpr (std::is_base_of_v<Behaviour, T>) c->callbacks_ = OverriddenCallbacks<T>();
        Attach(std::move(owned));
        return c;
    }

    // Returns the first match in the order of attachment, or null. A component asked to be
    // destroyed can still be in the list, so it is skipped explicitly.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        return out;
    }
    // Depth first, starting with this object itself. Without includeInactive, an inactive object
    // ends the search of its whole branch.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts at this object and walks up to the root, so the nearest match wins. Activity is not
    // checked on the way.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->ParentObject()) {
            if (T* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // The result is ordered from this object up to the root.
    template <class T>
    std::vector<T*> GetComponentsInParent() const {
        std::vector<T*> out;
        for (const GameObject* g = this; g; g = g->ParentObject()) {
            for (T* t : g->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    // A snapshot: safe to keep iterating while components are added or destroyed.
    std::vector<Component*> AllComponents() const;

    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    explicit GameObject(std::string name);
    // Components have a single owner and point back at their object, so a memberwise copy could
    // not work; Instantiate makes copies through the engine.
    GameObject(const GameObject&) = delete;

    void Attach(std::unique_ptr<Component> c);
    // The type of &T::Update names the class that declares the function. It is a Behaviour member
    // pointer when T merely inherits it, and another type once T or a class in between overrides
    // it. A class overriding only Update therefore yields just the UPDATE bit. The three names
    // must be accessible from here and not overloaded in T, or the decltype does not compile.
    template <class T>
    static constexpr std::uint8_t OverriddenCallbacks() {
        using Plain = void (Behaviour::*)();
        std::uint8_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) m |= Behaviour::FIXED_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) m |= Behaviour::UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) m |= Behaviour::LATE_UPDATE;
        return m;
    }
    GameObject* ParentObject() const;
    // Appends to the one vector of the outermost call, each object before its children, with the
    // same pruning of inactive branches as GetComponentInChildren.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    // Sole owner of the components, in order of attachment. The queries hand out plain pointers
    // that are valid only while the entry stays here.
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so Find and the tag searches pass over an
    // object until this is set.
    bool activeInHierarchy_ = false;
    bool building_ = false;  // inside Instantiate: no callbacks until the copy is complete
    int storeIndex_ = -1;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
