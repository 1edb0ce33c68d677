// Trigger overlaps: found after each step, compared with the previous step, sent afterwards.
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

static std::uint64_t PairKey(const ColliderEntry& a, const ColliderEntry& b) {
    auto lo = static_cast<std::uint64_t>(std::min(a.id, b.id));
    auto hi = static_cast<std::uint64_t>(std::max(a.id, b.id));
    return lo << 32 | hi;
}

// Colliders of one body (or, without bodies, of one object) never trigger each other.
static bool SameBody(const ColliderEntry& a, const ColliderEntry& b) {
    if (a.owner || b.owner) return a.owner == b.owner;
    return a.collider->gameObject() == b.collider->gameObject();
}

void PhysicsWorldImpl::CollectTriggers() {
    std::unordered_map<std::uint64_t, std::pair<ColliderEntry*, ColliderEntry*>> now;
    for (ColliderEntry* t : colliders) {
        if (!t->trigger || !t->object) continue;
        // Unmoved pairs keep last step's answer; only pairs with something moving are tested.
        auto keepOld = [&](ColliderEntry& other) {
            if (&other == t || SameBody(*t, other)) return;
            std::uint64_t key = PairKey(*t, other);
            if (overlaps.count(key)) now.emplace(key, std::make_pair(t, &other));
        };
        auto needsTest = [&](const btCollisionObject* obj) {
            if (t->moved) return true;
            if (obj->getUserIndex() == kColliderObject) {
                auto* o = static_cast<ColliderEntry*>(obj->getUserPointer());
                if (o->moved) return true;
                keepOld(*o);
                return false;
            }
            auto* b = static_cast<BodyEntry*>(obj->getUserPointer());
            if (b->body->isActive()) return true;
            for (ColliderEntry* c : b->children) keepOld(*c);
            return false;
        };
        ForEachOverlap(*t->object, needsTest, [&](ColliderEntry& other) {
            if (&other == t || SameBody(*t, other)) return;
            now.emplace(PairKey(*t, other), std::make_pair(t, &other));
        });
    }
    // Exits first, then enters, each in pair order, so a run replays the same way.
    std::vector<std::pair<std::uint64_t, TriggerEvent>> found;
    for (auto& [key, pair] : overlaps)
        if (!now.count(key)) found.push_back({key, {pair.first->collider, pair.second->collider, false}});
    std::size_t exits = found.size();
    for (auto& [key, pair] : now)
        if (!overlaps.count(key)) found.push_back({key, {pair.first->collider, pair.second->collider, true}});
    auto byKey = [](const auto& x, const auto& y) { return x.first < y.first; };
    std::sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(exits), byKey);
    std::sort(found.begin() + static_cast<std::ptrdiff_t>(exits), found.end(), byKey);
    for (auto& f : found) events.push_back(std::move(f.second));
    overlaps = std::move(now);
    for (ColliderEntry* e : colliders) e->moved = false;
}

void PhysicsWorldImpl::ForgetPairs(const ColliderEntry* e) {
    std::erase_if(overlaps, [e](const auto& kv) { return kv.second.first == e || kv.second.second == e; });
}

// Still taking part: registered, and neither it nor its object is on the way out.
static bool Live(const Collider* c) {
    if (!c || c->destroyRequested()) return false;
    GameObject* go = c->gameObject();
    return go && !go->destroyRequested() && go->activeInHierarchy() && c->isActiveAndEnabled();
}

void PhysicsWorldImpl::Send(Collider& self, Collider& other, bool enter) {
    std::vector<Ref<Behaviour>> receivers;
    auto collect = [&](GameObject* go) {
        if (!go || !go->activeInHierarchy()) return;
        for (Behaviour* b : go->GetComponents<Behaviour>()) receivers.emplace_back(b);
    };
    collect(self.gameObject());
    ColliderEntry* e = self.entry_;
    if (e && e->owner && e->owner->gameObject() != self.gameObject()) collect(e->owner->gameObject());
    Ref<Collider> otherRef(&other);
    for (auto& r : receivers) {
        Behaviour* b = r.get();
        // A handler before this one may have switched either side off.
        if (!b || !Live(&self) || !Live(otherRef.get())) return;
        if (b->destroyRequested() || !b->gameObject()->activeInHierarchy()) continue;
        if (enter)
            b->OnTriggerEnter(other);
        else
            b->OnTriggerExit(other);
    }
}

void PhysicsWorldImpl::DispatchTriggers() {
    if (events.empty()) return;
    // Handlers may disable colliders (which edits the pair table) or cause more events later;
    // this step's list is taken out first.
    auto list = std::move(events);
    events.clear();
    for (auto& ev : list) {
        Collider* a = ev.a.get();
        Collider* b = ev.b.get();
        if (!Live(a) || !Live(b)) continue;
        Send(*a, *b, ev.enter);
        if (!Live(a) || !Live(b)) continue;
        Send(*b, *a, ev.enter);
    }
}

}  // namespace engine
