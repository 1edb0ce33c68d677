#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// Named templates and their released instances. An acquired object is active and carries the
// template's name; releasing it switches it off and keeps it for the next acquire, so its
// OnEnable/OnDisable run on every acquire/release.
class ObjectPool {
public:
    static ObjectPool& Instance();

    void Register(const std::string& name, GameObject* templateObject);
    bool Has(const std::string& name) const { return templates_.contains(name); }
    // Null and one log line for a name that was never registered.
    GameObject* Acquire(const std::string& name);
    GameObject* Acquire(const std::string& name, const Vector3& position, const Quaternion& rotation);
    void Release(GameObject* obj);
    int FreeCount(const std::string& name) const;
    void Clear();

private:
    GameObject* Take(const std::string& name, const Vector3* position, const Quaternion* rotation);
    struct Entry {
        Ref<GameObject> templ;
        std::vector<Ref<GameObject>> free;
    };
    std::unordered_map<std::string, Entry> templates_;
};

}  // namespace engine
