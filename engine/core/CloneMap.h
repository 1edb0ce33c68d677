#pragma once
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class Object;

// Originals to copies for one Instantiate call; components fix up references that point
// inside the copied tree (a reference to anything outside it is kept as it is).
class CloneMap {
public:
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* p = ref.get()) ref.Reset(Find(p));
    }
    template <class T>
    void Remap(T*& ptr) const {
        if (ptr) ptr = Find(ptr);
    }
    template <class T>
    T* Find(T* original) const {
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = original;
        else
            o = dynamic_cast<const Object*>(original);
        auto it = map_.find(o);
        if (it == map_.end()) return original;
        return dynamic_cast<T*>(it->second);
    }
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
