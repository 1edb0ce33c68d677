#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a GameObject. Components are copied field by field when their object
// is instantiated, so a component's copy constructor defines what a clone keeps; references
// into the copied tree are fixed up in RemapReferences.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    // Kept beside the object pointer: the object's Transform never changes, and reading it here
    // saves a trip through the object on the hottest path there is.
    Transform* transform() const { return transform_; }
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;
    Component(const Component& other) : Object(other), cloner_(other.cloner_) {}

    friend class CloneMap;
    // Called on the clone after a whole tree was copied; map maps originals to their copies.
    virtual void RemapReferences(const class CloneMap& map) { (void)map; }

private:
    friend class GameObject;
    friend class Engine;
    using Cloner = Component* (*)(const Component&);
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    Cloner cloner_ = nullptr;
};

}  // namespace engine
