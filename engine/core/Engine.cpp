#include "engine/core/Engine.h"

#include <atomic>

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"

namespace engine {

// Live, started, and neither it nor its object is waiting to be destroyed (all of it read off the
// behaviour itself).
static bool Runnable(const Behaviour& b) {
    return b.isActiveAndEnabled() && b.started() && !b.destroyRequested() && !b.objectGoing();
}

// Calls call(b) for every runnable behaviour of the snapshot that has the callback. Behaviours lie
// scattered over the heap, and with thousands of them the walk waits on memory more than it runs
// them: the next ones that will be called, and then their objects, are fetched while this one runs.
// In the Update walk, one that goes in turns is skipped outside its frames (told by its entry, so
// it is not touched) and given the time since its last Update in them.
template <std::uint8_t kCallback, bool kTurns, class Live, class Call>
static void RunLive(const Live& live, Call call) {
    constexpr std::size_t kAhead = 12;
    const std::size_t n = live.size();
    const auto frame = static_cast<unsigned>(Time::frameCount);
    auto wanted = [&](const auto& e) {
        if (!(e.callbacks() & kCallback)) return false;
        if constexpr (kTurns) {
            const unsigned t = e.turns();
            if (t & 3) return (frame + (t >> 2 & 3)) % ((t & 3) + 1) == 0;
        }
        return true;
    };
    for (std::size_t i = 0; i < n; ++i) {
        // Both lines of the behaviour: the call's table and the flags Runnable reads.
        if (i + kAhead < n && wanted(live[i + kAhead])) {
            const char* b = reinterpret_cast<const char*>(live[i + kAhead].behaviour);
            __builtin_prefetch(b);
            __builtin_prefetch(b + 64);
        }
        const auto& e = live[i];
        if (wanted(e) && Runnable(*e.behaviour)) call(e);
    }
}

Engine::Engine() {
    previous_ = current_;
    current_ = this;
    Time::Reset();
    ddol_ = NewScene("DontDestroyOnLoad", Scene::Kind::DontDestroyOnLoad);
    prefabs_ = NewScene("Prefabs", Scene::Kind::Prefabs);
    pool_ = std::make_unique<ObjectPool>();
}

Engine::~Engine() {
    quitting_ = true;
    for (Subsystem* s : subsystemOrder_) s->OnShutdown();
    // Unload everything: callbacks still see a working engine, objects go parent first.
    for (auto& sc : scenes_) DestroySceneObjects(sc.get());
    while (!objects_.empty()) DeleteObject(objects_.back().get());
    for (auto& e : routines_)
        for (auto h : e->stack) h.destroy();
    routines_.clear();
    pool_.reset();
    subsystemOrder_.clear();
    subsystemSlots_.clear();
    while (!subsystems_.empty()) subsystems_.pop_back();  // the last made goes first
    current_ = previous_;
}

Engine& Engine::Current() {
    assert(current_ && "no engine is running: create an engine::Engine first");
    return *current_;
}
Engine* Engine::CurrentOrNull() {
    return current_;
}

ObjectPool& Engine::pool() {
    return *pool_;
}

void Engine::AddSubsystem(std::size_t slot, std::unique_ptr<Subsystem> s) {
    subsystemOrder_.push_back(s.get());
    std::stable_sort(subsystemOrder_.begin(), subsystemOrder_.end(),
                     [](Subsystem* a, Subsystem* b) { return a->order() < b->order(); });
    if (subsystemSlots_.size() <= slot) subsystemSlots_.resize(slot + 1, nullptr);
    subsystemSlots_[slot] = s.get();
    subsystems_.push_back(std::move(s));
}

std::size_t Engine::NextSubsystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

std::vector<Subsystem*> Engine::SortedSubsystems() const {
    return subsystemOrder_;
}

// ---------------------------------------------------------------------------------------------
// Frame

void Engine::Step(float dt) {
    assert(!inFrame_ && "Engine::Step called from inside a frame");
    assert(dt >= 0.f && "Need a non-negative frame time");
    inFrame_ = true;
    frameStartTime_ = Time::time;
    frameStartUnscaled_ = Time::unscaledTime;
    updatingOrder_ = 0;
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::timeSinceLevelLoad += Time::deltaTime;
    Time::frameCount += 1;
    FlushDestroys();  // what was destroyed between frames goes before this frame runs

    for (Subsystem* s : SortedSubsystems()) s->OnFrameBegin(dt);

    RunPendingStarts();
    fixedAccumulator_ += std::min(Time::deltaTime, Time::maximumDeltaTime);
    const float frameDelta = Time::deltaTime;
    while (Time::fixedDeltaTime > 0.f && fixedAccumulator_ + 1e-6f >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        RunFixedStep();
        Time::inFixedTimeStep = false;
    }
    Time::deltaTime = frameDelta;

    RunPendingStarts();
    RunLive<Behaviour::UPDATE, true>(LiveSnapshot(), [this](const LiveEntry& e) { RunUpdate(e); });
    updatingOrder_ = ~std::uint64_t{0};

    RunRoutines();
    for (Subsystem* s : SortedSubsystems()) s->OnAfterUpdate(Time::deltaTime, dt);

    RunLive<Behaviour::LATE_UPDATE, false>(LiveSnapshot(),
                                           [](const LiveEntry& e) { e.behaviour->LateUpdate(); });
    for (Subsystem* s : SortedSubsystems()) s->OnAfterLateUpdate();

    FlushDestroys();
    RunAsyncOps();
    // Scene switches run last: everything of this frame has seen the old scene.
    while (!sceneOps_.empty()) {
        auto ops = std::move(sceneOps_);
        sceneOps_.clear();
        for (auto& op : ops) op();
        FlushDestroys();
    }
    for (Subsystem* s : SortedSubsystems()) s->OnFrameEnd();
    inFrame_ = false;
}

void Engine::RunFixedStep() {
    RunLive<Behaviour::FIXED_UPDATE, false>(LiveSnapshot(),
                                            [](const LiveEntry& e) { e.behaviour->FixedUpdate(); });
    for (Subsystem* s : SortedSubsystems()) s->OnPhysicsStep(Time::fixedDeltaTime);
    for (Subsystem* s : SortedSubsystems()) s->OnAfterPhysicsStep();
}

void Engine::RunUpdate(const LiveEntry& e) {
    Behaviour& b = *e.behaviour;
    updatingOrder_ = e.order();
    if (!(e.turns() & Behaviour::kOwnClock)) {
        b.Update();
        return;
    }
    const float frameDelta = Time::deltaTime, frameUnscaled = Time::unscaledDeltaTime;
    Time::deltaTime = std::max(0.f, Time::time - b.lastUpdateTime_);
    Time::unscaledDeltaTime = std::max(0.f, Time::unscaledTime - b.lastUpdateUnscaled_);
    b.lastUpdateTime_ = Time::time;
    b.lastUpdateUnscaled_ = Time::unscaledTime;
    b.Update();
    Time::deltaTime = frameDelta;
    Time::unscaledDeltaTime = frameUnscaled;
}

void Engine::SetUpdateTurns(Behaviour& b, int stride, int phase) {
    stride = std::clamp(stride, 1, 4);
    phase = ((phase % stride) + stride) % stride;
    const auto turns = static_cast<std::uint8_t>(Behaviour::kOwnClock | phase << 2 | (stride - 1));
    if (turns == b.turns_) return;
    if (!(b.turns_ & Behaviour::kOwnClock)) {
        // From now on it keeps its own clock: the one of its last Update, this frame's or the last
        // (between frames, the last frame's).
        const bool ran = !inFrame_ || b.addedOrder_ <= updatingOrder_;
        b.lastUpdateTime_ = !b.live_ ? 0.f : ran ? Time::time : frameStartTime_;
        b.lastUpdateUnscaled_ = !b.live_ ? 0.f : ran ? Time::unscaledTime : frameStartUnscaled_;
    }
    b.turns_ = turns;
    RefreshLiveEntry(b);
}

std::uint64_t Engine::EntryBits(const Behaviour& b) {
    return b.addedOrder_ << 8 | static_cast<std::uint64_t>(b.turns_) << 3 | (b.callbacks_ & ~b.muted_ & 7);
}

void Engine::RefreshLiveEntry(Behaviour& b) {
    if (b.liveIndex_ < 0) return;
    const auto i = static_cast<std::size_t>(b.liveIndex_);
    const std::uint64_t bits = EntryBits(b);
    // A copy that is up to date is mended in place rather than made again: far animals change their
    // turns now and then, and a copy is thousands of entries.
    if (snapshotVersion_ == liveVersion_ && i < snapshot_.size() && snapshot_[i].behaviour == &b)
        snapshot_[i].orderAndCallbacks = bits;
    else
        ++liveVersion_;
    live_[i].orderAndCallbacks = bits;
}

void Engine::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
        Behaviour* b = ref.get();
        if (!b) continue;
        b->queuedForStart_ = false;
        if (b->started_ || b->destroyRequested()) continue;
        // A component switched off before its first frame starts when it is next enabled.
        if (!b->live_) continue;
        b->started_ = true;
        b->Start();
    }
}

void Engine::Quit() {
    quitRequested_ = true;
    std::vector<Behaviour*> all;
    for (auto& go : objects_) {
        if (!go->activeInHierarchy() || go->destroyRequested()) continue;
        for (auto& c : go->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) all.push_back(b);
    }
    std::vector<Ref<Behaviour>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (Behaviour* b = r.get()) b->OnApplicationQuit();
}

// ---------------------------------------------------------------------------------------------
// Objects

Scene* Engine::buildTarget() const {
    if (!buildTargets_.empty()) return buildTargets_.back();
    return active_ ? active_ : nullptr;
}

GameObject* Engine::CreateObject(std::string name) {
    Scene* target = buildTarget();
    if (!target) {
        // No scene yet: an unnamed one, so tests and tools can create objects right away.
        active_ = NewScene("Untitled", Scene::Kind::Normal);
        target = active_;
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->scene_ = target;
    go->storeIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(owned));
    auto t = std::make_unique<Transform>();
    go->transform_ = t.get();
    t->gameObject_ = go;
    t->transform_ = t.get();
    go->components_.push_back(std::move(t));
    go->activeInHierarchy_ = target->kind() != Scene::Kind::Prefabs;
    registry_.Add(*go->transform_);
    return go;
}

ComponentRegistry::TypeList& Engine::ObjectsOfType(std::type_index type, ComponentRegistry::Caster cast) {
    ComponentRegistry::TypeList& list = registry_.ListFor(type, cast);
    if (list.built) return list;
    list.built = true;
    for (auto& go : objects_)
        for (auto& c : go->components_)
            if (void* p = cast(*c)) list.entries.push_back({Ref<Component>(c.get()), p});
    return list;
}

void Engine::OnAttached(GameObject& go, Component& c) {
    registry_.Add(c);
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b || go.building_ || !go.activeInHierarchy_) return;
    WakeBehaviour(*b);
}

void Engine::WakeBehaviour(Behaviour& b) {
    Ref<Behaviour> ref(&b);
    if (!b.awoken_) {
        b.awoken_ = true;
        b.Awake();
    }
    // Awake may have deactivated the object or destroyed the component.
    if (!ref || !b.gameObject()->activeInHierarchy_ || b.destroyRequested()) return;
    if (b.enabled_ && !b.live_) GoLive(b);
}

void Engine::GoLive(Behaviour& b) {
    b.live_ = true;
    if (b.turns_ & Behaviour::kOwnClock) {
        // Its clock goes on with the time it was owed when it went: live before this frame's Update
        // walk, it runs in it.
        const bool runsNow = inFrame_ && updatingOrder_ == 0;
        b.lastUpdateTime_ = (runsNow ? frameStartTime_ : Time::time) - b.lastUpdateTime_;
        b.lastUpdateUnscaled_ = (runsNow ? frameStartUnscaled_ : Time::unscaledTime) - b.lastUpdateUnscaled_;
    }
    AddLive(b);
    if (!b.started_ && !b.queuedForStart_) {
        b.queuedForStart_ = true;
        pendingStart_.emplace_back(&b);
    }
    b.OnEnable();
}

void Engine::GoDead(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    if (b.turns_ & Behaviour::kOwnClock) {
        // While it is off its clock holds the time it is owed (given when it is back).
        b.lastUpdateTime_ = std::max(0.f, Time::time - b.lastUpdateTime_);
        b.lastUpdateUnscaled_ = std::max(0.f, Time::unscaledTime - b.lastUpdateUnscaled_);
    }
    RemoveLive(b);
    b.OnDisable();
}

void Engine::AddLive(Behaviour& b) {
    // Toggling between frames must not grow the list without end.
    if (liveHoles_ > live_.size() / 2 + 64) CompactLive();
    b.liveIndex_ = static_cast<int>(live_.size());
    live_.push_back({&b, EntryBits(b)});
    ++liveVersion_;
    // A behaviour enabled again goes back to its old place, sorted in at the next snapshot.
    if (b.addedOrder_ < lastLiveOrder_) liveUnsorted_ = true;
    if (!liveUnsorted_) liveSorted_ = live_.size();
    lastLiveOrder_ = std::max(lastLiveOrder_, b.addedOrder_);
}

void Engine::RemoveLive(Behaviour& b) {
    // A hole keeps the others in place; the next snapshot closes it.
    live_[static_cast<std::size_t>(b.liveIndex_)].behaviour = nullptr;
    b.liveIndex_ = -1;
    ++liveHoles_;
    ++liveVersion_;
}

void Engine::CompactLive() {
    if (liveHoles_ == 0 && !liveUnsorted_) return;
    auto kept = [](const LiveEntry& e) { return e.behaviour != nullptr; };
    // Entries before the first hole keep their places; only the ones from there on are told theirs
    // again (a pooled popup coming and going at the end must not cost a visit to every behaviour).
    std::size_t firstMoved =
        static_cast<std::size_t>(std::find_if_not(live_.begin(), live_.end(), kept) - live_.begin());
    const auto front = static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.begin() + static_cast<std::ptrdiff_t>(liveSorted_), kept));
    std::erase_if(live_, [](const LiveEntry& e) { return !e.behaviour; });
    if (liveUnsorted_) {
        // The front is in order already; only what came since is sorted, then merged in.
        auto byOrder = [](const LiveEntry& a, const LiveEntry& b) { return a.order() < b.order(); };
        const auto mid = live_.begin() + static_cast<std::ptrdiff_t>(front);
        std::sort(mid, live_.end(), byOrder);
        if (mid != live_.end()) {
            const auto from = std::upper_bound(live_.begin(), mid, *mid, byOrder);
            firstMoved = std::min(firstMoved, static_cast<std::size_t>(from - live_.begin()));
        }
        std::inplace_merge(live_.begin(), mid, live_.end(), byOrder);
    }
    for (std::size_t i = firstMoved; i < live_.size(); ++i)
        live_[i].behaviour->liveIndex_ = static_cast<int>(i);
    liveHoles_ = 0;
    liveUnsorted_ = false;
    liveSorted_ = live_.size();
    ++liveVersion_;
}

const std::vector<Engine::LiveEntry>& Engine::LiveSnapshot() {
    CompactLive();
    // Unchanged since the last copy: the copy is still right.
    if (snapshotVersion_ != liveVersion_) {
        snapshot_ = live_;
        snapshotVersion_ = liveVersion_;
    }
    return snapshot_;
}

void Engine::SetBehaviourEnabled(Behaviour& b, bool value) {
    if (b.enabled_ == value) return;
    b.enabled_ = value;
    GameObject* go = b.gameObject();
    if (!go || go->building_ || !go->activeInHierarchy_ || b.destroyRequested()) return;
    if (value) {
        WakeBehaviour(b);
    } else {
        GoDead(b);
    }
}

void Engine::UpdateActiveInHierarchy(GameObject& go, bool parentActive, std::vector<GameObject*>& woke,
                                     std::vector<GameObject*>& slept) {
    bool now = parentActive && go.activeSelf_ && go.scene_->kind() != Scene::Kind::Prefabs;
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        (now ? woke : slept).push_back(&go);
    }
    for (Transform* child : go.transform_->children_)
        UpdateActiveInHierarchy(*child->gameObject(), now, woke, slept);
}

void Engine::SetActiveFlag(GameObject& go, bool value) {
    if (go.activeSelf_ == value) return;
    go.activeSelf_ = value;
    if (go.building_) return;
    OnParentChanged(go);
}

void Engine::OnParentChanged(GameObject& go) {
    GameObject* parent = go.ParentObject();
    bool parentActive = parent ? parent->activeInHierarchy_ : true;
    std::vector<GameObject*> woke, slept;
    UpdateActiveInHierarchy(go, parentActive, woke, slept);
    // Switching off: OnDisable everywhere below, and their routines stop.
    for (GameObject* g : slept) {
        for (Component* c : g->AllComponents()) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                GoDead(*b);
                StopRoutines(*b);
            }
        }
    }
    // Switching on: Awake/OnEnable, parent first, each object's components in order.
    std::vector<Ref<GameObject>> wokeRefs(woke.begin(), woke.end());
    for (auto& r : wokeRefs) {
        GameObject* g = r.get();
        if (!g || !g->activeInHierarchy_ || g->destroyRequested()) continue;
        // Careful: outside a frame an Awake that destroys its object deletes it at once.
        const std::vector<Component*> snapshot = g->AllComponents();
        std::vector<Ref<Component>> components(snapshot.begin(), snapshot.end());
        for (auto& c : components) {
            if (!r || !r->activeInHierarchy_) break;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || b->destroyRequested()) continue;
            WakeBehaviour(*b);
        }
    }
}

GameObject* Engine::Clone(const GameObject& original, Transform* parent, const Vector3* position,
                          const Quaternion* rotation) {
    CloneMap map;
    std::vector<GameObject*> made;
    // Copy the tree without callbacks; link it; then wake the copy as one piece.
    std::function<GameObject*(const GameObject&, GameObject*)> copyTree = [&](const GameObject& src,
                                                                              GameObject* dstParent) {
        if (dstParent) PushBuildTarget(dstParent->scene_);
        GameObject* dst = CreateObject(src.name);
        if (dstParent) PopBuildTarget();
        dst->building_ = true;
        dst->tag = src.tag;
        dst->layer = src.layer;
        dst->activeSelf_ = src.activeSelf_;
        dst->activeInHierarchy_ = false;
        made.push_back(dst);
        map.Add(&src, dst);
        dst->transform_->localPosition_ = src.transform_->localPosition_;
        dst->transform_->localRotation_ = src.transform_->localRotation_;
        dst->transform_->localScale_ = src.transform_->localScale_;
        map.Add(src.transform_, dst->transform_);
        if (dstParent) {
            dst->transform_->parent_ = dstParent->transform_;
            dstParent->transform_->children_.push_back(dst->transform_);
        }
        for (std::size_t i = 1; i < src.components_.size(); ++i) {
            const Component& c = *src.components_[i];
            if (c.destroyRequested()) continue;
            if (!c.cloner_) {
                Debug::LogError("Instantiate: component of " + src.name + " cannot be copied");
                continue;
            }
            std::unique_ptr<Component> copy(c.cloner_(c));
            copy->gameObject_ = dst;
            copy->transform_ = dst->transform_;
            map.Add(&c, copy.get());
            registry_.Add(*copy);
            dst->components_.push_back(std::move(copy));
        }
        for (Transform* child : src.transform_->children_) copyTree(*child->gameObject(), dst);
        return dst;
    };
    Scene* target = parent ? parent->gameObject()->scene_ : nullptr;
    if (target) PushBuildTarget(target);
    GameObject* root = copyTree(original, nullptr);
    if (target) PopBuildTarget();
    if (parent) {
        root->transform_->parent_ = parent;
        parent->children_.push_back(root->transform_);
    }
    for (GameObject* g : made)
        for (auto& c : g->components_) c->RemapReferences(map);
    if (position) root->transform_->SetPosition(*position);
    if (rotation) root->transform_->SetRotation(*rotation);
    for (GameObject* g : made) g->building_ = false;
    OnParentChanged(*root);
    return root;
}

void Engine::MarkDontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject* root = go->transform_->root()->gameObject();
    std::function<void(GameObject*)> move = [&](GameObject* g) {
        g->scene_ = ddol_;
        for (Transform* c : g->transform_->children_) move(c->gameObject());
    };
    move(root);
}

void Engine::RequestDestroy(Object* obj, float delay) {
    if (!obj) return;
    if (delay > 0.f) {
        delayed_.push_back({Ref<Object>(obj), Time::time + delay});
        return;
    }
    if (obj->destroyRequested_) return;
    MarkDestroyRequested(*obj);
    // Always deferred, even between frames: the caller (an Awake inside AddComponent, say)
    // may still hold the object. Between frames the next Step flushes first.
    destroyQueue_.emplace_back(obj);
}

void Engine::MarkDestroyRequested(Object& obj) {
    obj.destroyRequested_ = true;
    // Its behaviours are told too, so the frame walk need not visit the object for it.
    if (auto* go = dynamic_cast<GameObject*>(&obj))
        for (auto& c : go->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->objectGoing_ = true;
}

void Engine::FlushDestroys() {
    for (std::size_t i = 0; i < delayed_.size();) {
        if (Time::time >= delayed_[i].at) {
            Object* o = delayed_[i].target.get();
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
            if (o && !o->destroyRequested_) {
                MarkDestroyRequested(*o);
                destroyQueue_.emplace_back(o);
            }
        } else {
            ++i;
        }
    }
    // OnDestroy handlers may destroy more: keep flushing until the queue stays empty.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
    }
}

void Engine::DestroyComponentNow(Component& c) {
    GameObject* go = c.gameObject_;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        GoDead(*b);
        StopRoutines(*b);
        if (b->awoken_) b->OnDestroy();
    }
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject& go) {
    Ref<GameObject> self(&go);
    // Children and components see OnDisable, then OnDestroy, then everything is freed.
    std::vector<GameObject*> tree;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        tree.push_back(g);
        g->destroyRequested_ = true;
        for (Transform* c : g->transform_->children_) collect(c->gameObject());
    };
    collect(&go);
    for (GameObject* g : tree) {
        for (Component* c : g->AllComponents()) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                GoDead(*b);
                StopRoutines(*b);
            }
        }
    }
    for (GameObject* g : tree) {
        for (Component* c : g->AllComponents()) {
            if (auto* b = dynamic_cast<Behaviour*>(c); b && b->awoken_) b->OnDestroy();
        }
    }
    if (!self) return;
    go.transform_->SetParent(nullptr, false);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) DeleteObject(*it);
}

void Engine::DeleteObject(GameObject* go) {
    for (auto& c : go->components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            if (b->live_) {
                b->live_ = false;
                RemoveLive(*b);
            }
            if (b->routineCount_) StopRoutines(*b);
        }
    }
    // Detach links so the tree can be freed in any order.
    if (Transform* p = go->transform_->parent_) std::erase(p->children_, go->transform_);
    for (Transform* c : go->transform_->children_) {
        c->parent_ = nullptr;
        c->MarkChanged();
    }
    go->transform_->children_.clear();
    int i = go->storeIndex_;
    assert(i >= 0 && objects_[i].get() == go);
    std::unique_ptr<GameObject> owned = std::move(objects_[i]);
    if (static_cast<std::size_t>(i) + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->storeIndex_ = i;
    }
    objects_.pop_back();
    owned.reset();
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy_) {
        Debug::LogWarning("StartCoroutine on an inactive object " + owner.gameObject()->name + " is ignored");
        h.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>(RoutineEntry{++nextRoutineId_, &owner, {h}});
    RoutineEntry* e = entry.get();
    owner.routineCount_ += 1;
    routines_.push_back(std::move(entry));
    // Run to the first suspension now.
    if (!DriveRoutine(*e) && !e->stopped) {
        e->stopped = true;
        owner.routineCount_ -= 1;
    }
    return {e->id};
}

bool Engine::DriveRoutine(RoutineEntry& e) {
    e.ranFrame = Time::frameCount;
    for (;;) {
        Routine::Handle top = e.stack.back();
        ++driveDepth_;
        top.resume();
        --driveDepth_;
        if (e.stopped) return true;  // stopped from inside itself; freed later
        auto& p = top.promise();
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& ex) {
                Debug::LogError(std::string("routine failed: ") + ex.what());
            } catch (...) {
                Debug::LogError("routine failed");
            }
            return false;
        }
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) return false;
            continue;  // the parent goes on at once
        }
        if (p.wait == WaitKind::Child) {
            Routine::Handle child = p.child;
            p.child = {};
            e.stack.push_back(child);
            continue;  // a nested routine starts at once
        }
        return true;
    }
}

void Engine::RunRoutines() {
    const float now = Time::time;
    const float real = Time::realtimeSinceStartup();
    const std::size_t count = routines_.size();
    bool anyStopped = false;
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped) {
            anyStopped = true;
            continue;
        }
        if (e.ranFrame == Time::frameCount) continue;  // started during this frame's Update
        auto& p = e.stack.back().promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::None:
            case WaitKind::Frame:
                ready = true;
                break;
            case WaitKind::GameTime:
                ready = now >= p.until;
                break;
            case WaitKind::RealTime:
                ready = real >= p.until;
                break;
            case WaitKind::Condition:
                ready = !p.condition || p.condition();
                break;
            case WaitKind::Child:
                ready = true;
                break;
        }
        if (!ready) continue;
        if (!DriveRoutine(e) && !e.stopped) {
            e.stopped = true;
            e.owner->routineCount_ -= 1;
        }
        anyStopped |= e.stopped;
    }
    for (std::size_t i = count; i < routines_.size() && !anyStopped; ++i) anyStopped = routines_[i]->stopped;
    if (!anyStopped) return;
    // Free stopped routines (never while one of them is running).
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
        if (!r->stopped) return false;
        for (auto h : r->stack) h.destroy();
        return true;
    });
}

void Engine::StopRoutine(Behaviour& owner, RoutineHandle h) {
    for (auto& e : routines_) {
        if (e->id == h.id && e->owner == &owner && !e->stopped) {
            e->stopped = true;
            owner.routineCount_ -= 1;
            break;
        }
    }
    FreeStoppedRoutines();
}

void Engine::StopRoutines(Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& e : routines_)
        if (e->owner == &owner) e->stopped = true;
    owner.routineCount_ = 0;
    FreeStoppedRoutines();
}

void Engine::FreeStoppedRoutines() {
    if (routinesBusy()) return;  // a resume may be on the stack; RunRoutines frees them
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
        if (!r->stopped) return false;
        for (auto h : r->stack) h.destroy();
        return true;
    });
}

}  // namespace engine
