#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

ComponentRegistry::TypeList& ComponentRegistry::ListFor(std::type_index type, Caster cast) {
    auto it = byType_.find(type);
    if (it != byType_.end()) return *it->second;
    auto owned = std::make_unique<TypeList>();
    owned->cast = cast;
    TypeList& list = *owned;
    lists_.push_back(owned.get());
    byType_.emplace(type, std::move(owned));
    return list;
}

void ComponentRegistry::Add(Component& c) {
    for (TypeList* list : lists_) {
        if (!list->built) continue;
        void* p = list->cast(c);
        if (!p) continue;
        // Only searches sweep, so a type searched once and then never again would keep an entry
        // for every component ever made (each load of a scene adds a world's worth). Before the
        // list grows, drop the deleted: only when it would move in memory anyway, so no iteration
        // over it goes stale that would not have.
        if (list->entries.size() == list->entries.capacity()) {
            std::erase_if(list->entries, [](const Entry& e) { return !e.component; });
            list->dead = 0;
        }
        list->entries.push_back({Ref<Component>(&c), p});
    }
}

void ComponentRegistry::Sweep(TypeList& list) {
    // Sweeping costs a pass over the list: wait until a good share of it is dead.
    if (list.dead < 16 || list.dead * 4 < list.entries.size()) return;
    std::erase_if(list.entries, [](const Entry& e) { return !e.component; });
    list.dead = 0;
}

}  // namespace engine
