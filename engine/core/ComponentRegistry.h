#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// For every type anyone searched the scene for, the components of that type, so a search walks
// its own short list instead of every object with a dynamic_cast. A list is built by one scan on
// the first search; from then on each new component is sorted into the lists it belongs to.
// Entries of deleted components read empty and are dropped by the next search that meets them,
// or when the list would grow, so a list holds at most about twice the live components.
class ComponentRegistry {
public:
    // The component seen as the searched type (which may be an interface), or null.
    using Caster = void* (*)(Component&);
    struct Entry {
        Ref<Component> component;
        void* asType;
    };
    struct TypeList {
        Caster cast;
        std::vector<Entry> entries;
        bool built = false;
        std::size_t dead = 0;  // entries seen empty by searches since the last sweep
    };

    // The list for a type; built == false means the caller must fill it from a scan of all objects.
    TypeList& ListFor(std::type_index type, Caster cast);
    // A component was attached: it joins every list whose type it has.
    void Add(Component& c);
    // Drops the empty entries once enough of them were seen.
    static void Sweep(TypeList& list);

private:
    std::unordered_map<std::type_index, std::unique_ptr<TypeList>> byType_;
    std::vector<TypeList*> lists_;
};

}  // namespace engine
